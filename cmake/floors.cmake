# The floors of the program, lowest first.  Every qv_library names its floor
# (FLOOR); a DEPS edge runs down, or stays on its floor:
# - never to a higher floor, never from a wx-free library to a GUI one, and
#   no library depends on itself through others;
# - on the subsystems floor only within one subsystem (calc and calc/ui,
#   checksheet and checksheet/sheets), or where listed below with the reason.
#   The foundations, the stand-in layers and the shell are each one stack:
#   their edges are ordered by the rule against cycles.
# cmake/check_includes.cmake (the include_rule test) refuses the rest.
set(QV_FLOOR_ORDER foundations stand-in subsystems shell)

# qv_allow_sideways(<from> <to> REASON <why>)
# An edge between two subsystems that stays, and why.  A listed edge that no
# DEPS has any more is refused too, so the list does not outlive its edges.
set(QV_SIDEWAYS_ALLOWED)
macro(qv_allow_sideways from to)
  cmake_parse_arguments(QV_SW "" "REASON" "" ${ARGN})
  if(NOT QV_SW_REASON)
    message(FATAL_ERROR "qv_allow_sideways(${from} ${to}) needs a REASON.")
  endif()
  list(APPEND QV_SIDEWAYS_ALLOWED "${from}>${to}")
  set(QV_SIDEWAYS_WHY_${from}.${to} "${QV_SW_REASON}")
endmacro()

qv_allow_sideways(qv_datafile qv_checksheet
  REASON "the main data file carries the check sheet's section")
qv_allow_sideways(qv_modelexchange qv_datafile
  REASON "the model-exchange library reads the main data file through its section reader")
qv_allow_sideways(qv_modelexchange qv_checksheet
  REASON "the data file it loads holds the check sheet's section")
qv_allow_sideways(qv_report qv_calc
  REASON "the stability report prints the calculation's results and forms")
qv_allow_sideways(qv_interchange qv_calc
  REASON "the CAD section sheet draws the C - tan φ diagram and the sheet layout of the calculation")
qv_allow_sideways(qv_checksheet_ui qv_input_ui
  REASON "Enter moves the focus as in every input dialog")
