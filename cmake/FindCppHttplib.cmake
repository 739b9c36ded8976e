# cpp-httplib on Debian is a compiled library whose ABI depends on the CPPHTTPLIB_* defines that only
# its pkg-config file carries; linking without them crashes. Defines httplib::httplib.
find_package(PkgConfig REQUIRED)
pkg_check_modules(HTTPLIB QUIET IMPORTED_TARGET GLOBAL cpp-httplib>=0.11)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(CppHttplib REQUIRED_VARS HTTPLIB_LINK_LIBRARIES VERSION_VAR HTTPLIB_VERSION)
if(CppHttplib_FOUND AND NOT TARGET httplib::httplib)
  add_library(httplib::httplib ALIAS PkgConfig::HTTPLIB)
endif()
