/*
 * Checks ParseCsv with two tables of small texts. Accepted texts must give exactly the listed
 * records and no error; refused ones must give an error containing the listed words and no
 * records.
 */
#include <gtest/gtest.h>

#include "tools/Csv.h"

using Tamborel::Tools::ParseCsv;
using Records = std::vector<std::vector<std::string>>;

TEST(Csv, EdgeCases) {
  struct Case {
    const char* name;
    std::string text;
    Records records;
  };
  // A final line break ends the last record and does not start another, so the first two cases
  // both give two records. A blank line in the middle does count as a record.
  const std::vector<Case> cases = {
      {"plain LF", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
      {"CRLF and no final break", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
      {"byte-order mark dropped", "\xEF\xBB\xBFkey,v\n", {{"key", "v"}}},
      {"quoted comma", "\"30,60,1\",x\n", {{"30,60,1", "x"}}},
      {"doubled quote", "\"say \"\"hi\"\"\",\"\"\n", {{"say \"hi\"", ""}}},
      {"embedded line breaks kept as written", "\"a\nb\",\"c\r\nd\"\r\ne\n", {{"a\nb", "c\r\nd"}, {"e"}}},
      {"empty fields", ",,\n", {{"", "", ""}}},
      {"blank line is a record of one empty field", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
      {"spaces kept", " a , b \n", {{" a ", " b "}}},
      {"UTF-8 text", "\xED\x95\x9C,\xE2\x82\xAC\n", {{"\xED\x95\x9C", "\xE2\x82\xAC"}}},
      {"empty text", "", {}},
  };
  for (const Case& c : cases) {
    const auto result = ParseCsv(c.text);
    ASSERT_FALSE(result.error) << c.name << ": " << *result.error;
    EXPECT_EQ(result.records, c.records) << c.name;
  }
}

TEST(Csv, MalformedTextIsRefusedWithItsLine) {
  struct Case {
    std::string text, error;
  };
  const std::vector<Case> cases = {
      {"a\n\"open,b\n", "line 2: a quoted field is not closed"},
      {"a\nx\"y\n", "line 2: a quote inside a field that does not start with one"},
      {"\"a\"b,c\n", "line 1: text follows the closing quote of a field"},
      {"ok\n\xC3\x28\n", "the text is not UTF-8"},
      {"\xED\xA0\x80\n", "the text is not UTF-8"},  // an encoded surrogate
      {"\xC0\xAF\n", "the text is not UTF-8"},      // an overlong form
  };
  for (const Case& c : cases) {
    const auto result = ParseCsv(c.text);
    ASSERT_TRUE(result.error) << c.text;
    EXPECT_NE(result.error->find(c.error), std::string::npos) << *result.error;
    // Records read before the fault, such as "ok" above, are not handed out either.
    EXPECT_TRUE(result.records.empty());
  }
}
