#[[ The installed program.  Everything the program reads from its own
    folder (report templates, help pages, the factory klvHan.sti,
    klvGeology.sti and MoridokouHantei.ini) is installed beside it in lib/quenva5/, so it
    finds its data relative to its own location whether it runs from the
    build folder or under a prefix; bin/quenva5 is a link to it (the
    program resolves its own path through /proc/self/exe).  The model-
    exchange library and its header go to lib/ and include/ for other
    programs; the desktop entry, the MIME types of the data files and the
    icons to share/.  `./build.sh package` makes a Debian package of the
    same tree with CPack. ]]
if(NOT TARGET quenva5)
  return()
endif()

set(QV_PROGRAM_DIR lib/quenva5)
set(QV_RES ${PROJECT_SOURCE_DIR}/src/resources)

# The installed program finds the model-exchange library one folder up.
set_target_properties(quenva5 PROPERTIES INSTALL_RPATH "$ORIGIN/..")
install(TARGETS quenva5 RUNTIME DESTINATION ${QV_PROGRAM_DIR})
install(TARGETS quenva5-ipc RUNTIME DESTINATION bin)
install(TARGETS H_QklvIn5 LIBRARY DESTINATION lib)
install(FILES ${PROJECT_SOURCE_DIR}/src/modelexchange/include/H_QklvIn5.h DESTINATION include)
install(DIRECTORY ${QV_RES}/PrnFiles ${QV_RES}/help DESTINATION ${QV_PROGRAM_DIR})
install(FILES ${PROJECT_BINARY_DIR}/factory/klvHan.sti ${PROJECT_BINARY_DIR}/factory/klvGeology.sti
              ${PROJECT_BINARY_DIR}/factory/MoridokouHantei.ini
        DESTINATION ${QV_PROGRAM_DIR})
install(CODE [[
  set(bin "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin")
  file(MAKE_DIRECTORY "${bin}")
  file(CREATE_LINK ../lib/quenva5/quenva5 "${bin}/quenva5" SYMBOLIC)
  message(STATUS "Installing: ${bin}/quenva5 -> ../lib/quenva5/quenva5")
]])
install(FILES ${QV_RES}/desktop/quenva5.desktop DESTINATION share/applications)
install(FILES ${QV_RES}/desktop/quenva5-mime.xml DESTINATION share/mime/packages RENAME quenva5.xml)
install(DIRECTORY ${PROJECT_BINARY_DIR}/icons/ DESTINATION share/icons/hicolor)

# The Debian package.  Its dependencies come from the libraries the
# programs link (dpkg-shlibdeps); the desktop, MIME and icon caches are
# refreshed by the triggers of the packages that own them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quenvale-pro5)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quenvale PRO 5 developers <quenvale@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Slope stability analysis: cross-section models, safety factors, reports")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The model-exchange library is the package's own: dpkg-shlibdeps finds it
# through the program's RUNPATH.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/lib)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk")
set(CPACK_STRIP_FILES ON)
include(CPack)
