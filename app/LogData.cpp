/*
 * Builds text parameters from typed values and edits the parameter list of an event. The factories
 * for numbers and C strings convert their value and pass it on to the string factory, so what they
 * make is always a text parameter. Adding, setting and inserting all reach the list through one
 * accessor and return the event itself, so calls can be chained.
 */
#include "app/LogData.h"

#include <algorithm>

#include "fmt/format.h"

std::shared_ptr<ILogParameter> LogParameter::Create(std::string key, std::string value) {
  return std::make_shared<LogParameterOf<std::string>>(std::move(key), std::move(value));
}
// Null becomes an empty text, because building a std::string from a null pointer is undefined.
std::shared_ptr<ILogParameter> LogParameter::Create(std::string key, const char* value) {
  return Create(std::move(key), std::string(value ? value : ""));
}
std::shared_ptr<ILogParameter> LogParameter::Create(std::string key, int32_t value) {
  return Create(std::move(key), std::to_string(value));
}
std::shared_ptr<ILogParameter> LogParameter::Create(std::string key, int64_t value) {
  return Create(std::move(key), std::to_string(value));
}
// Floating values as their shortest text that reads back to the same value.
std::shared_ptr<ILogParameter> LogParameter::Create(std::string key, float value) {
  return Create(std::move(key), fmt::format("{}", value));
}
std::shared_ptr<ILogParameter> LogParameter::Create(std::string key, double value) {
  return Create(std::move(key), fmt::format("{}", value));
}

LogData LogData::Create(std::string key) {
  LogData data;
  data._key = std::move(key);
  data._parameterList = std::make_shared<Parameters>();
  return data;
}

// An event not made by Create gets its list here, on first use. A copy taken before that moment
// ends up with a list of its own.
LogData::Parameters& LogData::GetParametorList() {
  if (!_parameterList) _parameterList = std::make_shared<Parameters>();
  return *_parameterList;
}

LogData& LogData::AddParameter(std::shared_ptr<ILogParameter> datas) {
  GetParametorList().push_back(std::move(datas));
  return *this;
}

LogData& LogData::SetParameters(std::shared_ptr<ILogParameter> datas) {
  GetParametorList().clear();
  return AddParameter(std::move(datas));
}

LogData& LogData::SetParameters(const Parameters& datas) {
  GetParametorList() = datas;
  return *this;
}

LogData& LogData::InsertParametor(int index, std::shared_ptr<ILogParameter> datas) {
  Parameters& list = GetParametorList();
  // Out-of-range positions are pulled to the nearest end: with 2 parameters, 5 becomes 2 and
  // appends, and -1 becomes 0.
  const size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(datas));
  return *this;
}

// Keeps the name and empties the list in place, so every copy sharing the list loses its
// parameters too.
void LogData::Initialize() {
  if (_parameterList) _parameterList->clear();
}
