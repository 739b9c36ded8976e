// Compiles the golden generated row base, so that the golden text is known to build.
#include "golden/tables/generated/BaseTableSampleData.cpp"
