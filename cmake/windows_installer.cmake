# Windows: what the installed program needs beside it, and the installer (cpack -G NSIS in the build
# folder gives keypane-<version>-win64.exe). The Qt DLLs and plugins are those windeployqt would copy
# for this program, named here: Core, Gui and Widgets (and Svg where Qt has it), the windows platform
# plugin, the Vista style, the C++ runtime of mingw that Qt's DLLs and the programs share, and Qt's
# Chinese translation.
# The plugins go in their folders beside the program, where Qt looks first.

get_target_property(keypane_qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
if(NOT keypane_qt_core_dll)
  get_target_property(keypane_qt_core_dll Qt6::Core IMPORTED_LOCATION)
endif()
get_filename_component(keypane_qt_bin ${keypane_qt_core_dll} DIRECTORY)
set(keypane_qt_plugins ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS})

set(keypane_windows_dlls Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll)
if(MINGW)
  list(APPEND keypane_windows_dlls libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
endif()
set(keypane_windows_plugins platforms/qwindows.dll styles/qwindowsvistastyle.dll)
if(TARGET Qt6::Svg)
  list(APPEND keypane_windows_dlls Qt6Svg.dll)
  list(APPEND keypane_windows_plugins iconengines/qsvgicon.dll imageformats/qsvg.dll)
endif()

set(keypane_installed_dlls "")
foreach(dll IN LISTS keypane_windows_dlls)
  if(NOT EXISTS ${keypane_qt_bin}/${dll})
    message(FATAL_ERROR "Windows installer: ${dll} is not in ${keypane_qt_bin}")
  endif()
  install(FILES ${keypane_qt_bin}/${dll} DESTINATION bin)
  list(APPEND keypane_installed_dlls bin/${dll})
endforeach()
foreach(plugin IN LISTS keypane_windows_plugins)
  if(NOT EXISTS ${keypane_qt_plugins}/${plugin})
    message(FATAL_ERROR "Windows installer: ${plugin} is not in ${keypane_qt_plugins}")
  endif()
  get_filename_component(folder ${plugin} DIRECTORY)
  install(FILES ${keypane_qt_plugins}/${plugin} DESTINATION bin/${folder})
  list(APPEND keypane_installed_dlls bin/${plugin})
endforeach()
# Qt's Chinese texts (edit menus, standard dialogs), where Qt looks beside its DLLs:
# bin/translations, as windeployqt lays them out.
set(keypane_qt_translation ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}/qtbase_zh_CN.qm)
if(NOT EXISTS ${keypane_qt_translation})
  message(FATAL_ERROR "Windows installer: ${keypane_qt_translation} is missing (scripts/windows_qt.sh puts it there)")
endif()
install(FILES ${keypane_qt_translation} DESTINATION bin/translations)

# A stripped install (cpack, cmake --install --strip) strips the copied DLLs as it does the programs:
# the C++ runtime alone carries 20 MB of symbols.
if(CMAKE_STRIP)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      foreach(dll ${keypane_installed_dlls})
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${dll}\")
      endforeach()
    endif()")
endif()

# 64-bit installer (the program is 64-bit), into Program Files, with a Start-menu entry for the
# window and an uninstaller that removes everything it installed. The installer and the uninstaller
# show the program's icon; the uninstall entry (Settings, Apps) gives the name, version, publisher
# (CPACK_PACKAGE_VENDOR) and the program's icon, under a key that stays the same from version to
# version, so that installing a new one finds and removes the old one first.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "${KEYPANE_PRODUCT_NAME}")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "${KEYPANE_PRODUCT_NAME}")
set(CPACK_PACKAGE_FILE_NAME "keypane-${PROJECT_VERSION}-win64")
set(CPACK_NSIS_PACKAGE_NAME "${KEYPANE_PRODUCT_NAME} ${PROJECT_VERSION}")
set(CPACK_NSIS_DISPLAY_NAME "${KEYPANE_PRODUCT_NAME}")
set(CPACK_PACKAGE_EXECUTABLES keypane "${KEYPANE_PRODUCT_NAME}")
set(CPACK_NSIS_INSTALLED_ICON_NAME "bin\\\\keypane.exe") # backslashes: the uninstall entry names a Windows path
set(CPACK_NSIS_MUI_ICON ${KEYPANE_WINDOWS_ICON})
set(CPACK_NSIS_MUI_UNIICON ${KEYPANE_WINDOWS_ICON})
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# CPack's uninstaller removes Software\<vendor>\<key> (where the installer noted the folder) only
# after the commands given here, and leaves the vendor's key behind, empty: both go here (the vendor,
# CPACK_PACKAGE_VENDOR, is the publisher).
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
  "DeleteRegKey SHCTX 'Software\\\\${KEYPANE_PUBLISHER}\\\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}'
  DeleteRegKey /ifempty SHCTX 'Software\\\\${KEYPANE_PUBLISHER}'")
