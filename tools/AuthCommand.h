#pragma once
#include <chrono>
#include <iosfwd>
#include <optional>
#include <string>

namespace Tamborel::Tools {

// What `wv-tools auth set` changes; unset members stay as they are.
struct AuthSettingsChange {
  std::optional<std::string> clientId;
  std::optional<std::string> authorizationEndpoint;
  std::optional<std::string> tokenEndpoint;
  std::optional<std::string> scope;
  std::optional<std::string> caFile;
  bool readSecret = false;  // read the client secret as one line of `input` (never an argument)
};

// The steps of `wv-tools auth`. Each gives the exit status; failures throw (std::runtime_error). Nothing
// here prints the client secret or a token.
int AuthStatus(std::ostream& out);
int AuthSet(const AuthSettingsChange& change, std::istream& input, std::ostream& out);
int AuthLogin(std::chrono::seconds timeout, std::ostream& out);
int AuthRefresh(std::ostream& out);
int AuthLogout(std::ostream& out);

}  // namespace Tamborel::Tools
