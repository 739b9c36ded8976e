#pragma once
#include <string>

#include "tools/DBExcelDataHelper.h"

// A small sheet that uses every column form the generator treats differently: an enumeration, a
// skipped column, a list, a list of an enumeration, a two-dimensional list, an unsigned and a colour.
inline const std::string kSampleCsv =
    "DB_IGNORE,these,rows,are,not,read,,,\r\n"
    "note,,,,,,,,DB_IGNORE\r\n"
    "DB_FIELD_NAMES,grade,memo,weights,kinds,grid,big,tint,hidden\r\n"
    "DB_FIELD_TYPES,enum_GradeType,,list_int,list_enum_UnitType,list2d_float,ulong,color,int\r\n"
    "Row1,Rare,free text,\"1,2,x,3\",\"Shooter,Nope\",,18446744073709551615,\"(255,0,0,255)\",7\r\n";

// The grid the workbook reader gives for a sheet of that CSV text.
inline Tamborel::Table::DBHelper::Grid DBExcelGridOf(const std::string& csv) {
  using Tamborel::Tools::DBExcelDataHelper;
  return DBExcelDataHelper::GetFields("", DBExcelDataHelper::CellsFromCsv(csv, "test"));
}
