/*
 * Carries an analytics event from the code that reports it to the code that sends it. The list
 * stores its parameters through a base that shows just the key, and a reader gets the value by
 * casting to the template for the stored type. An event is normally started with its name, filled
 * by chained calls and then handed to the sender.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A parameter of an analytics event.
class ILogParameter {
 public:
  virtual ~ILogParameter() = default;
  virtual const std::string& Key() const = 0;
};

// The exact T matters to AnalyticsServiceManager::SendEvent: it knows std::string, double, float,
// int64_t and int32_t, and leaves out a parameter of another type.
template <class T>
class LogParameterOf final : public ILogParameter {
 public:
  LogParameterOf(std::string key, T value) : _key(std::move(key)), _value(std::move(value)) {}
  const std::string& Key() const override { return _key; }
  const T& Value() const { return _value; }

 private:
  std::string _key;
  T _value;
};

// Makes event parameters; every value travels as text.
class LogParameter {
 public:
  static std::shared_ptr<ILogParameter> Create(std::string key, std::string value);
  static std::shared_ptr<ILogParameter> Create(std::string key, const char* value);
  static std::shared_ptr<ILogParameter> Create(std::string key, int32_t value);
  static std::shared_ptr<ILogParameter> Create(std::string key, int64_t value);
  static std::shared_ptr<ILogParameter> Create(std::string key, float value);
  static std::shared_ptr<ILogParameter> Create(std::string key, double value);
};

// One analytics event: a name and its parameters in order. Copies share the parameter list.
class LogData {
 public:
  using Parameters = std::vector<std::shared_ptr<ILogParameter>>;

  static LogData Create(std::string key);
  const std::string& Key() const { return _key; }
  LogData& AddParameter(std::shared_ptr<ILogParameter> datas);
  LogData& SetParameters(std::shared_ptr<ILogParameter> datas);
  LogData& SetParameters(const Parameters& datas);
  LogData& InsertParametor(int index, std::shared_ptr<ILogParameter> datas);
  // Changes made through the reference show in every copy that shares the list.
  Parameters& GetParametorList();
  void Initialize();

 private:
  std::string _key;
  // Null in a default-made event until GetParametorList is first called.
  std::shared_ptr<Parameters> _parameterList;
};
