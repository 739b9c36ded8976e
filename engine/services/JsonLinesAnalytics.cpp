/*
 * Writes each analytics call as one JSON object on its own line at the end of a file. The logging
 * methods build the object, Dump turns it into text and Append opens, writes and flushes the file
 * for that one line. The service's default provider is also created here, on first use.
 */
#include "engine/services/JsonLinesAnalytics.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/store/Storage.h"

namespace engine {
namespace {

using OrderedJson = nlohmann::ordered_json;

std::string Dump(const OrderedJson& line) {
  // Indent -1 gives compact output and line breaks inside strings are escaped, so a record stays
  // on one line. The replace handler matters because the default one throws on invalid UTF-8.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path folder) : file_(std::move(folder) / kFileName) {}

void JsonLinesAnalytics::LogEvent(const std::string& name,
                                  const std::vector<AnalyticsParameter>& parameters) {
  OrderedJson line;
  line["event"] = name;
  OrderedJson list = OrderedJson::array();
  for (const AnalyticsParameter& parameter : parameters) {
    OrderedJson entry;
    entry["name"] = parameter.name;
    // The visitor sees the stored type, so the integer 7 is written as 7 and the text 7 as "7".
    std::visit([&entry](const auto& value) { entry["value"] = value; }, parameter.value);
    list.push_back(std::move(entry));
  }
  line["parameters"] = std::move(list);
  Append(Dump(line));
}

void JsonLinesAnalytics::LogEvent(const std::string& name) {
  OrderedJson line;
  line["event"] = name;
  Append(Dump(line));
}

void JsonLinesAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  OrderedJson line;
  line["userProperty"] = name;
  line["value"] = value;
  Append(Dump(line));
}

void JsonLinesAnalytics::Append(const std::string& line) {
  std::error_code ec;
  // The error code is not checked: if the folder is missing, the open below fails and is reported
  // there.
  std::filesystem::create_directories(file_.parent_path(), ec);
  std::ofstream out(file_, std::ios::binary | std::ios::app);
  out << line << '\n';
  out.flush();
  // Tested after the flush, since a failed write may only show once the buffer is written out.
  if (out) {
    // A success re-arms the report: fail, fail, succeed, fail logs two errors.
    reportedFailure_ = false;
    return;
  }
  if (!reportedFailure_) Debug::LogError("Analytics: cannot append to " + file_.string());
  reportedFailure_ = true;
}

AnalyticsProvider& AnalyticsService::Provider() {
  if (!provider_) provider_ = std::make_unique<JsonLinesAnalytics>(Storage::PersistentDataPath());
  return *provider_;
}

void AnalyticsService::SetProvider(std::unique_ptr<AnalyticsProvider> provider) {
  provider_ = std::move(provider);
}

}  // namespace engine
