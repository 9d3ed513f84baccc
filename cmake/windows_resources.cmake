# Windows: the resources of keypane.exe and keypane-cli.exe. The icon is made from the program's
# own SVG at build time (rsvg-convert renders each standard size, icotool packs them, the 256 px one
# as PNG); the version information comes from project(VERSION); the manifest asks for per-monitor
# DPI awareness and the common controls of version 6.
find_program(KEYPANE_RSVG_CONVERT rsvg-convert)
find_program(KEYPANE_ICOTOOL icotool)
if(NOT KEYPANE_RSVG_CONVERT OR NOT KEYPANE_ICOTOOL)
  message(FATAL_ERROR "The Windows icon needs rsvg-convert and icotool (Debian: librsvg2-bin, icoutils)")
endif()

set(KEYPANE_PRODUCT_NAME "Tavik Code")
set(KEYPANE_PUBLISHER "Tavik Code")
set(KEYPANE_COPYRIGHT "版权所有：墨衡签 Tavik Code")
set(keypane_windows_dir ${PROJECT_BINARY_DIR}/windows)
set(KEYPANE_WINDOWS_ICON ${keypane_windows_dir}/keypane.ico)

set(keypane_icon_sizes 16 20 24 32 40 48 64 256)
set(keypane_icon_commands "")
set(keypane_icon_pngs "")
foreach(size IN LISTS keypane_icon_sizes)
  set(png ${keypane_windows_dir}/icon-${size}.png)
  list(APPEND keypane_icon_commands
    COMMAND ${KEYPANE_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${PROJECT_SOURCE_DIR}/resources/keypane.svg)
  if(size EQUAL 256)
    list(APPEND keypane_icon_pngs -r ${png}) # Windows' large icon, kept as PNG
  else()
    list(APPEND keypane_icon_pngs ${png})
  endif()
endforeach()
add_custom_command(OUTPUT ${KEYPANE_WINDOWS_ICON}
  ${keypane_icon_commands}
  COMMAND ${KEYPANE_ICOTOOL} -c -o ${KEYPANE_WINDOWS_ICON} ${keypane_icon_pngs}
  DEPENDS ${PROJECT_SOURCE_DIR}/resources/keypane.svg
  COMMENT "Making the Windows icon from keypane.svg"
  VERBATIM)
add_custom_target(keypane_windows_icon DEPENDS ${KEYPANE_WINDOWS_ICON})

# keypane_windows_resources(TARGET DESCRIPTION): the icon, manifest and version information in TARGET.
function(keypane_windows_resources target description)
  set(KEYPANE_RC_NAME ${target})
  set(KEYPANE_RC_FILE ${target}.exe)
  set(KEYPANE_RC_DESCRIPTION ${description})
  set(KEYPANE_RC_ICON ${KEYPANE_WINDOWS_ICON})
  set(KEYPANE_RC_MANIFEST ${keypane_windows_dir}/${target}.manifest)
  string(REPLACE "." "," KEYPANE_RC_VERSION_COMMAS ${PROJECT_VERSION})
  configure_file(${PROJECT_SOURCE_DIR}/resources/windows/program.manifest.in ${KEYPANE_RC_MANIFEST} @ONLY)
  set(rc ${keypane_windows_dir}/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/resources/windows/program.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  # The resource compiler reports no dependencies: name them.
  set_source_files_properties(${rc} TARGET_DIRECTORY ${target} PROPERTIES
    OBJECT_DEPENDS "${KEYPANE_WINDOWS_ICON};${KEYPANE_RC_MANIFEST}")
  add_dependencies(${target} keypane_windows_icon)
endfunction()

keypane_windows_resources(keypane "墨衡签 Tavik Code")
keypane_windows_resources(keypane-cli "墨衡签 Tavik Code 命令行工具")
