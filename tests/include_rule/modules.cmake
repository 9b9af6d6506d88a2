# A two-library tree for the include rule's own test: low is wx-free and
# depends on nothing; high uses wx and depends on low.
set(QV_MODULES "qv_low;qv_high")
set(QV_FOLDER_qv_low "low")
set(QV_EXCLUDE_qv_low "")
set(QV_GUI_qv_low "")
set(QV_ALLOWED_qv_low "low")
set(QV_FOLDER_qv_high "high")
set(QV_EXCLUDE_qv_high "")
set(QV_GUI_qv_high "GUI")
set(QV_ALLOWED_qv_high "high;low")
