# Fails when a source file includes a header of a layer it may not use: each
# layer sees only the layers below it (and itself), never one beside or
# above. Run as: cmake -DSRC_DIR=<src> -P CheckLayers.cmake
#
#   core                      below everything
#   model, platform           on core
#   api                       on model and platform
#   scene                     on core and platform
#   ui                        on all of these
#   automation, qt            on top (qt may use automation)
set(allowed_core core)
set(allowed_model core model)
set(allowed_platform core platform)
set(allowed_api core model platform api)
set(allowed_scene core platform scene)
set(allowed_ui core model platform api scene ui)
set(allowed_automation core model platform api scene ui automation)
set(allowed_qt core model platform api scene ui automation qt)
set(layers core model platform api scene ui automation qt)

set(offenders "")
foreach(layer IN LISTS layers)
  file(GLOB_RECURSE files "${SRC_DIR}/${layer}/*.h" "${SRC_DIR}/${layer}/*.cpp")
  foreach(f IN LISTS files)
    file(STRINGS "${f}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z]+)/.*$" "\\1" target "${line}")
      list(FIND layers "${target}" known)
      list(FIND allowed_${layer} "${target}" permitted)
      if(known GREATER_EQUAL 0 AND permitted LESS 0)
        file(RELATIVE_PATH rel "${SRC_DIR}" "${f}")
        string(STRIP "${line}" line)
        list(APPEND offenders "${rel} (${layer} -> ${target}): ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(offenders)
  string(REPLACE ";" "\n  " text "${offenders}")
  message(FATAL_ERROR "Includes across the layers' rule (a layer uses only those below it):\n  ${text}")
endif()
