/*
 * Carries out the steps of `wv-tools auth` on two stored settings objects, TamborelPreference and
 * OAuthProvider, and on the tokens that DBOAuth keeps. Status only reports; set rewrites the
 * settings; login and refresh obtain tokens and hand `oauth2Params` to SaveTokens; logout clears
 * them. The steps share no variables here: what one leaves for the next passes through the stored
 * settings and tokens. Refresh therefore depends on an earlier login having kept a refresh token.
 */
#include "tools/AuthCommand.h"

#include <termios.h>
#include <unistd.h>

#include <charconv>
#include <iostream>
#include <ostream>

#include "tools/DBOAuth.h"
#include "tools/TamborelPreference.h"

namespace Tamborel::Tools {
namespace {

std::string OrNotSet(const std::string& value) {
  return value.empty() ? "(not set)" : value;
}

// Reads one line without echoing it when the input is a terminal.
std::string ReadSecretLine(std::istream& input, std::ostream& out) {
  // The stream's identity is compared because only std::cin is tied to STDIN_FILENO; for another
  // stream or piped input the terminal is left alone and no prompt appears.
  const bool terminal = &input == &std::cin && isatty(STDIN_FILENO) == 1;
  termios saved{};
  if (terminal && tcgetattr(STDIN_FILENO, &saved) == 0) {
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    out << "client secret: " << std::flush;
  }
  std::string line;
  std::getline(input, line);
  if (terminal) {
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    // The Enter key was not echoed either, so the line break is printed here.
    out << "\n";
  }
  // getline removes only the '\n'; a line ending in "\r\n" would otherwise leave '\r' as part of
  // the secret.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace

int AuthStatus(std::ostream& out) {
  // Showing the state must not create or move a settings file.
  const TamborelPreference preference = TamborelPreference::Read();
  const OAuthProvider provider = OAuthProvider::Load();
  out << "settings: " << TamborelPreference::ConfigFolder().string() << "\n"
      << "client id: " << OrNotSet(preference.dbClientID) << "\n"
      << "client secret: " << TamborelPreference::MaskSecret(preference.dbSecret) << "\n"
      << "authorisation address: " << OrNotSet(provider.authorizationEndpoint) << "\n"
      << "token address: " << OrNotSet(provider.tokenEndpoint) << "\n"
      << "scope: " << OrNotSet(provider.scope) << "\n"
      << "trusted certificates: " << (provider.caFile.empty() ? "the system's" : provider.caFile) << "\n";
  const std::optional<StoredTokens> tokens = DBOAuth::LoadTokens();
  if (!tokens || tokens->accessToken.empty()) {
    out << "authorised: no (wv-tools auth login)\n";
    return 0;
  }
  int64_t issued = 0;
  const std::string& time = tokens->tokenTime;
  const auto [end, error] = std::from_chars(time.data(), time.data() + time.size(), issued);
  const int64_t age = DBOAuth::Now() - issued;
  out << "authorised: yes";
  // The failed parse has to be tested first: `issued` then stays 0 and the age would look like an
  // expired token. Trailing characters ("170x") count as unreadable, and a negative age means the
  // clock now stands before the time of issue.
  if (error != std::errc{} || end != time.data() + time.size() || age < 0) {
    out << ", the access token's time is unknown";
  } else if (age >= DBOAuth::ACCESS_TOKEN_TIMEOUT) {
    out << ", the access token has expired";
  } else {
    out << ", the access token is valid for " << (DBOAuth::ACCESS_TOKEN_TIMEOUT - age) << " s more";
  }
  out << (tokens->refreshToken.empty() ? "; no refresh token\n" : "; a refresh token is kept\n");
  return 0;
}

// Only the members that are set get applied, so an option given as an empty string does overwrite
// the old value. The preference is saved before the provider is loaded; if the second part throws,
// the first stays saved.
int AuthSet(const AuthSettingsChange& change, std::istream& input, std::ostream& out) {
  TamborelPreference& preference = TamborelPreference::Instance();
  if (change.clientId) preference.dbClientID = *change.clientId;
  if (change.readSecret) preference.dbSecret = ReadSecretLine(input, out);
  preference.Save();
  OAuthProvider provider = OAuthProvider::Load();
  if (change.authorizationEndpoint) provider.authorizationEndpoint = *change.authorizationEndpoint;
  if (change.tokenEndpoint) provider.tokenEndpoint = *change.tokenEndpoint;
  if (change.scope) provider.scope = *change.scope;
  if (change.caFile) provider.caFile = *change.caFile;
  provider.Save();
  out << "wv-tools auth: settings saved in " << TamborelPreference::ConfigFolder().string() << "\n";
  return 0;
}

int AuthLogin(std::chrono::seconds timeout, std::ostream& out) {
  DBOAuth oauth;
  const std::string url = oauth.GetAuthURL();
  // Flushed because the next call blocks until the redirect or the timeout; the address must be
  // visible by then.
  out << "Open this address in a browser and grant access:\n\n  " << url << "\n\nWaiting up to "
      << timeout.count() << " s for the redirect to " << oauth.REDIRECT_URI << " ...\n"
      << std::flush;
  oauth.SetAccessCode(oauth.AwaitAccessCode(timeout));
  DBOAuth::SaveTokens(oauth.oauth2Params);
  out << "wv-tools auth: authorised; the tokens are kept in " << DBOAuth::TokensPath().string() << "\n";
  return 0;
}

int AuthRefresh(std::ostream& out) {
  const std::optional<StoredTokens> tokens = DBOAuth::LoadTokens();
  if (!tokens || tokens->refreshToken.empty()) {
    out << "wv-tools auth: there is no refresh token; run wv-tools auth login\n";
    // The one step here that ends with a nonzero status instead of throwing: without a refresh
    // token there is nothing to exchange.
    return 1;
  }
  DBOAuth oauth;
  oauth.Init(tokens->accessToken, tokens->refreshToken, tokens->tokenTime, nullptr);
  oauth.oauth2Params.RefreshToken = tokens->refreshToken;
  oauth.RefreshAccessToken();
  DBOAuth::SaveTokens(oauth.oauth2Params);
  out << "wv-tools auth: the access token was refreshed\n";
  return 0;
}

int AuthLogout(std::ostream& out) {
  DBOAuth::ClearAuth();
  out << "wv-tools auth: the stored tokens were removed\n";
  return 0;
}

}  // namespace Tamborel::Tools
