# Debian's libzip CMake config imports zipcmp/zipmerge/ziptool and aborts when they are missing,
# so libzip is found through pkg-config. Defines libzip::zip.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBZIP QUIET IMPORTED_TARGET GLOBAL libzip>=1.7)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(LibZip REQUIRED_VARS LIBZIP_LINK_LIBRARIES VERSION_VAR LIBZIP_VERSION)
if(LibZip_FOUND AND NOT TARGET libzip::zip)
  add_library(libzip::zip ALIAS PkgConfig::LIBZIP)
endif()
