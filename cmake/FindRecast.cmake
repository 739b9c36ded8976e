# Recast/Detour ship neither a CMake config nor a pkg-config file on Debian.
# Defines RecastNavigation::Recast, ::Detour, ::DetourCrowd, ::DetourTileCache, ::DebugUtils.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation)
set(_recast_libs Recast Detour DetourCrowd DetourTileCache DebugUtils)
set(_recast_vars RECAST_INCLUDE_DIR)
foreach(lib ${_recast_libs})
  find_library(RECAST_${lib}_LIBRARY NAMES ${lib})
  list(APPEND _recast_vars RECAST_${lib}_LIBRARY)
endforeach()
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Recast REQUIRED_VARS ${_recast_vars})
if(Recast_FOUND)
  foreach(lib ${_recast_libs})
    if(NOT TARGET RecastNavigation::${lib})
      add_library(RecastNavigation::${lib} UNKNOWN IMPORTED)
      # The headers include each other by bare name, so their own folder goes on the include path.
      set_target_properties(RecastNavigation::${lib} PROPERTIES
        IMPORTED_LOCATION "${RECAST_${lib}_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${RECAST_INCLUDE_DIR}")
    endif()
  endforeach()
  set_property(TARGET RecastNavigation::DetourCrowd APPEND PROPERTY INTERFACE_LINK_LIBRARIES RecastNavigation::Detour)
  set_property(TARGET RecastNavigation::DetourTileCache APPEND PROPERTY INTERFACE_LINK_LIBRARIES RecastNavigation::Detour)
  set_property(TARGET RecastNavigation::DebugUtils APPEND PROPERTY INTERFACE_LINK_LIBRARIES RecastNavigation::Recast RecastNavigation::Detour)
endif()
