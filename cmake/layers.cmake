# The layers of the code and what each may include:
#
#   layer       folder       may include
#   platform    platform/    platform/
#   common      common/      common/, platform/
#   utilities   utilities/   utilities/, common/, platform/
#   print       print/       print/, common/, platform/
#
# Nothing puts the top of the source tree on a layer's include path. Each layer has an include
# root of its own in the build folder, layers/<layer>/, holding one symbolic link <layer> to its
# source folder, so that "platform/files.h" is found through layers/platform/ and nowhere else.
# Every target defined under a layer's folder gets the roots of the layers it may include
# (PUBLIC, so that what links it sees them too), and no other: "common/..." does not compile in
# platform/, nor "utilities/..." or "print/..." in common/. tests/layering/ proves it.

set(QV_LAYERS platform common utilities print)
set(QV_LAYER_USES_platform platform)
set(QV_LAYER_USES_common common platform)
set(QV_LAYER_USES_utilities utilities common platform)
set(QV_LAYER_USES_print print common platform)

# The include root of a layer, made on first use.
function(qv_layer_root layer out_var)
  set(root ${CMAKE_BINARY_DIR}/layers/${layer})
  set(link ${root}/${layer})
  if(NOT IS_SYMLINK ${link})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${layer} ${link} SYMBOLIC RESULT failed)
    if(failed)
      message(FATAL_ERROR "cannot make the include root ${link}: ${failed}")
    endif()
  endif()
  set(${out_var} ${root} PARENT_SCOPE)
endfunction()

# Every build-system target defined in a folder and the folders below it.
function(qv_targets_under folder out_var)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subfolders)
    qv_targets_under(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out_var} ${targets} PARENT_SCOPE)
endfunction()

# The library targets of a layer (what tests/layering/ probes).
function(qv_layer_libraries layer out_var)
  qv_targets_under(${CMAKE_SOURCE_DIR}/${layer} targets)
  set(libraries "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC|SHARED|MODULE|OBJECT)_LIBRARY$")
      list(APPEND libraries ${target})
    endif()
  endforeach()
  set(${out_var} ${libraries} PARENT_SCOPE)
endfunction()

# Gives every target of every layer the include roots it may use. Called once, after the layers'
# folders have been added.
function(qv_hold_layers)
  foreach(layer IN LISTS QV_LAYERS)
    set(roots "")
    foreach(used IN LISTS QV_LAYER_USES_${layer})
      qv_layer_root(${used} root)
      list(APPEND roots ${root})
    endforeach()
    qv_targets_under(${CMAKE_SOURCE_DIR}/${layer} targets)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE")
        target_include_directories(${target} PRIVATE ${roots})
      elseif(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${roots})
      elseif(type MATCHES "_LIBRARY$")
        target_include_directories(${target} PUBLIC ${roots})
      endif()
    endforeach()
  endforeach()
endfunction()
