/*
 * Runs an OAuth 2.0 authorisation-code login with PKCE and reads and writes the provider settings
 * and tokens on disk. GetAuthURL starts a loopback listener on a thread of its own and returns the
 * address for the browser; AwaitAccessCode waits for the redirect and returns its code;
 * SetAccessCode trades the code for tokens. GetAuthURL must come first on the same object, since
 * the verifier and redirect address it makes are sent again with the code. Init takes over stored
 * tokens and RefreshAccessToken renews them; saving them is a separate call, SaveTokens.
 */
#include "tools/DBOAuth.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <charconv>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "framework/IOHelper.h"
#include "tools/TamborelPreference.h"

namespace Tamborel::Tools {
namespace {

namespace fs = std::filesystem;

std::string Base64Url(const unsigned char* data, size_t size) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  uint32_t buffer = 0;
  int bits = 0;
  for (size_t i = 0; i < size; ++i) {
    // Bytes enter at the low end and leave as groups of six from the top. Bits already written are
    // not cleared; the mask ignores them and the unsigned shift drops them in time. The single
    // byte FF gives 63, then its last two bits filled up to 110000, which is 48: "_w".
    buffer = (buffer << 8u) | data[i];
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out += kAlphabet[(buffer >> static_cast<uint32_t>(bits)) & 0x3Fu];
    }
  }
  if (bits > 0) out += kAlphabet[(buffer << static_cast<uint32_t>(6 - bits)) & 0x3Fu];
  return out;  // no padding, as PKCE and URLs want it
}

// 32 random bytes from the system's generator: a state or a code verifier of 43 characters.
std::string RandomToken() {
  unsigned char bytes[32];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw OAuthError("no random bytes for the authorisation");
  return Base64Url(bytes, sizeof bytes);
}

// The hash is taken over the characters of the verifier, not over the random bytes behind them,
// because the provider hashes the text it later receives as code_verifier.
std::string S256Challenge(const std::string& verifier) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(verifier.data(), verifier.size(), digest, &size, EVP_sha256(), nullptr) != 1)
    throw OAuthError("SHA-256 failed");
  return Base64Url(digest, size);
}

// Keeps the unreserved URL characters and writes every other byte as a percent sign and two hex
// digits: a blank becomes %20, a slash %2F. The unsigned copy matters, as std::isalnum is
// undefined for negative values.
std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[u >> 4u];
      out += kHex[u & 0xFu];
    }
  }
  return out;
}

// Text from the provider or the browser, fit to be shown on a terminal.
std::string Printable(std::string_view text) {
  std::string out;
  // Control bytes become question marks, so a reply cannot send escape sequences to the terminal.
  // Non-ASCII text turns into one mark per byte, and anything past 200 bytes is cut.
  for (const char c : text.substr(0, 200)) out += (c >= 0x20 && c < 0x7F) ? c : '?';
  return out;
}

// Comparing in constant time keeps the state from leaking through timing.
bool SameSecret(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

struct HttpsUrl {
  std::string host;
  int port = 443;
  std::string path;  // with its query
};

// Only https addresses: the secret and the tokens never travel unencrypted.
HttpsUrl ParseHttpsUrl(const std::string& url, std::string_view what) {
  constexpr std::string_view scheme = "https://";
  if (url.rfind(scheme, 0) != 0) throw OAuthError(std::string(what) + " must be an https:// address");
  const std::string rest = url.substr(scheme.size());
  const size_t slash = rest.find_first_of("/?");
  const std::string authority = rest.substr(0, slash);
  HttpsUrl parsed;
  parsed.path = slash == std::string::npos ? "/" : rest.substr(slash);
  if (parsed.path.front() == '?') parsed.path.insert(0, "/");
  const size_t colon = authority.rfind(':');
  const size_t bracket = authority.rfind(']');
  // An IPv6 host in brackets contains colons itself; only one after the closing bracket starts a
  // port.
  if (colon != std::string::npos && (bracket == std::string::npos || colon > bracket)) {
    const std::string_view digits = std::string_view(authority).substr(colon + 1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed.port);
    if (error != std::errc{} || end != digits.data() + digits.size() || parsed.port <= 0 ||
        parsed.port > 65535)
      throw OAuthError(std::string(what) + " has a bad port");
    parsed.host = authority.substr(0, colon);
  } else {
    parsed.host = authority;
  }
  if (parsed.host.size() > 2 && parsed.host.front() == '[' && parsed.host.back() == ']')
    parsed.host = parsed.host.substr(1, parsed.host.size() - 2);
  if (parsed.host.empty()) throw OAuthError(std::string(what) + " names no host");
  return parsed;
}

std::string ProviderJson(const OAuthProvider& p) {
  nlohmann::ordered_json j;
  j["authorizationEndpoint"] = p.authorizationEndpoint;
  j["tokenEndpoint"] = p.tokenEndpoint;
  j["scope"] = p.scope;
  j["caFile"] = p.caFile;
  return j.dump();
}

// A file that does not load is reported through `found` with an empty object, while one that loads
// but is no JSON object throws, so damaged settings are not mistaken for absent ones. The third
// parse argument turns off exceptions; broken text then gives a discarded value, which fails the
// object test.
nlohmann::json ReadStoredObject(const fs::path& path, bool& found) {
  std::string text;
  found = IOHelper::LoadFile(path.string(), text);
  if (!found) return nlohmann::json::object();
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) throw std::runtime_error("wv-tools: " + path.string() + " does not hold a JSON object");
  return j;
}

std::string Member(const nlohmann::json& j, const char* name, const fs::path& path) {
  const auto it = j.find(name);
  if (it == j.end()) return {};
  if (!it->is_string())
    throw std::runtime_error("wv-tools: \"" + std::string(name) + "\" of " + path.string() +
                             " is not a text");
  return it->get<std::string>();
}

}  // namespace

// ----- the provider settings and the stored tokens ---------------------------------------------------

fs::path OAuthProvider::Path() {
  return TamborelPreference::ConfigFolder() / "oauth-provider.asset";
}

// With no stored file all four settings are empty. That is no error here; it fails later in
// GetAuthURL or RequestTokens, which want https addresses.
OAuthProvider OAuthProvider::Load() {
  bool found = false;
  const fs::path path = Path();
  const nlohmann::json j = ReadStoredObject(path, found);
  OAuthProvider p;
  p.authorizationEndpoint = Member(j, "authorizationEndpoint", path);
  p.tokenEndpoint = Member(j, "tokenEndpoint", path);
  p.scope = Member(j, "scope", path);
  p.caFile = Member(j, "caFile", path);
  return p;
}

void OAuthProvider::Save() const {
  TamborelPreference::SavePrivateText(Path(), ProviderJson(*this));
}

fs::path DBOAuth::TokensPath() {
  return TamborelPreference::ConfigFolder() / "oauth-tokens.asset";
}

// The time is written as text because LoadTokens accepts only text members and Init parses it.
void DBOAuth::SaveTokens(const OAuth2Parameters& params) {
  nlohmann::ordered_json j;
  j["accessToken"] = params.AccessToken;
  j["refreshToken"] = params.RefreshToken;
  j["tokenTime"] = std::to_string(params.TokenTime);
  TamborelPreference::SavePrivateText(TokensPath(), j.dump());
}

// No value means the file did not load; a file without some member gives an empty text for it, and
// Init ignores an empty access token.
std::optional<StoredTokens> DBOAuth::LoadTokens() {
  bool found = false;
  const fs::path path = TokensPath();
  const nlohmann::json j = ReadStoredObject(path, found);
  if (!found) return std::nullopt;
  return StoredTokens{Member(j, "accessToken", path), Member(j, "refreshToken", path),
                      Member(j, "tokenTime", path)};
}

void DBOAuth::ClearAuth() {
  std::error_code ec;
  fs::remove(TokensPath(), ec);
}

int64_t DBOAuth::Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// ----- the loopback redirect listener ----------------------------------------------------------------

struct DBOAuth::Listener {
  httplib::Server server;
  std::thread thread;
  // Guards code, error and done, which the server's thread fills while another thread waits for
  // them in AwaitAccessCode.
  std::mutex mutex;
  std::condition_variable arrived;
  bool done = false;
  std::string code;
  std::string error;

  ~Listener() { Stop(); }
  void Stop() {
    // The stop must come before the join, or the join would wait for a server that keeps
    // listening. Without the join, destroying a running std::thread ends the program.
    server.stop();
    if (thread.joinable()) thread.join();
  }
};

DBOAuth::DBOAuth()
    : DBOAuth(TamborelPreference::DB_CLIENT_ID(), TamborelPreference::DB_SECRET(), OAuthProvider::Load()) {}

// SCOPE is copied from provider before provider_ takes it over; that holds only while SCOPE is
// declared before provider_, as members are set up in declaration order.
DBOAuth::DBOAuth(std::string clientId, std::string clientSecret, OAuthProvider provider)
    : CLIENT_ID(std::move(clientId)),
      CLIENT_SECRET(std::move(clientSecret)),
      SCOPE(provider.scope),
      provider_(std::move(provider)) {
  oauth2Params.ClientId = CLIENT_ID;
  oauth2Params.ClientSecret = CLIENT_SECRET;
  oauth2Params.Scope = SCOPE;
}

// Defined here, where Listener is a complete type. Destroying the object during a login stops the
// listener and joins its thread.
DBOAuth::~DBOAuth() = default;

std::string DBOAuth::GetAuthURL() {
  if (CLIENT_ID.empty()) throw OAuthError("no client id is set (wv-tools auth set --client-id)");
  if (SCOPE.empty()) throw OAuthError("no scope is set (wv-tools auth set --scope)");
  // Both addresses are checked now, so a bad token address shows before the user has logged in.
  ParseHttpsUrl(provider_.authorizationEndpoint, "the authorisation address");
  ParseHttpsUrl(provider_.tokenEndpoint, "the token address");

  // A listener from an earlier call ends here, and its state goes with it: a late redirect from
  // the old page no longer matches.
  listener_.reset();
  state_ = RandomToken();
  verifier_ = RandomToken();
  auto listener = std::make_unique<Listener>();
  Listener& l = *listener;
  const std::string expected = state_;
  l.server.Get("/", [&l, expected](const httplib::Request& request, httplib::Response& response) {
    // The browser need not keep the connection: the listener stops after this request.
    response.set_header("Connection", "close");
    const std::string state = request.has_param("state") ? request.get_param_value("state") : "";
    // A request with a wrong state leaves done unset, so a stray request cannot end the wait.
    if (!SameSecret(state, expected)) {
      response.status = 400;
      response.set_content(
          "This request does not belong to the current wv-tools authorisation; it was ignored.",
          "text/plain");
      return;
    }
    const std::lock_guard lock(l.mutex);
    // The first matching redirect settles the outcome; later ones cannot overwrite it.
    if (l.done) {
      response.status = 409;
      response.set_content("wv-tools has already received this authorisation.", "text/plain");
      return;
    }
    if (request.has_param("error")) {
      l.error = Printable(request.get_param_value("error"));
      if (request.has_param("error_description"))
        l.error += ": " + Printable(request.get_param_value("error_description"));
    } else if (request.has_param("code") && !request.get_param_value("code").empty()) {
      l.code = request.get_param_value("code");
    } else {
      l.error = "the redirect carried no code";
    }
    l.done = true;
    l.arrived.notify_all();
    response.set_content(l.error.empty() ? "wv-tools received the authorisation; you can close this window."
                                         : "wv-tools: the authorisation was not granted.",
                         "text/plain");
  });
  // Binding comes before the thread starts because the port, picked by the system, is needed for
  // the redirect address.
  const int port = l.server.bind_to_any_port("127.0.0.1");
  if (port <= 0) throw OAuthError("could not open the redirect listener on 127.0.0.1");
  l.thread = std::thread([&l] { l.server.listen_after_bind(); });
  listener_ = std::move(listener);
  // A stop that comes before the server runs would be lost and leave the thread listening for ever.
  for (int i = 0; i < 5000 && !l.server.is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (!l.server.is_running()) {
    listener_.reset();
    throw OAuthError("the redirect listener on 127.0.0.1 did not start");
  }

  REDIRECT_URI = "http://127.0.0.1:" + std::to_string(port) + "/";
  oauth2Params.RedirectUri = REDIRECT_URI;
  const std::string& base = provider_.authorizationEndpoint;
  // state_ and the challenge need no encoding, since Base64Url produces only characters that a URL
  // takes as they are. An endpoint with a query of its own is continued with "&".
  return base + (base.find('?') == std::string::npos ? "?" : "&") +
         "response_type=code&client_id=" + PercentEncode(CLIENT_ID) +
         "&redirect_uri=" + PercentEncode(REDIRECT_URI) + "&scope=" + PercentEncode(SCOPE) +
         "&state=" + state_ + "&code_challenge=" + S256Challenge(verifier_) + "&code_challenge_method=S256";
}

std::string DBOAuth::AwaitAccessCode(std::chrono::milliseconds timeout) {
  if (!listener_) throw OAuthError("no authorisation was started");
  Listener& l = *listener_;
  bool done = false;
  std::string code;
  std::string error;
  {
    std::unique_lock lock(l.mutex);
    done = l.arrived.wait_for(lock, timeout, [&l] { return l.done; });
    // Copied while locked; after the reset below, l no longer exists. The lock ends with this
    // block, before the reset joins a server thread that might want it.
    code = l.code;
    error = l.error;
  }
  listener_.reset();  // one redirect only: the listener stops here
  if (!done) throw OAuthError("no redirect came from the browser in time");
  if (!error.empty()) throw OAuthError("the provider refused the authorisation: " + error);
  return code;
}

void DBOAuth::SetAccessCode(std::string code) {
  if (verifier_.empty()) throw OAuthError("no authorisation was started");
  oauth2Params.AccessCode = std::move(code);
  // The redirect address and the verifier must be those of the authorisation request, or the
  // provider turns the code down.
  RequestTokens({{"grant_type", "authorization_code"},
                 {"code", oauth2Params.AccessCode},
                 {"redirect_uri", REDIRECT_URI},
                 {"code_verifier", verifier_}});
}

void DBOAuth::RefreshAccessToken() {
  if (oauth2Params.RefreshToken.empty()) throw OAuthError("there is no refresh token (wv-tools auth login)");
  RequestTokens({{"grant_type", "refresh_token"}, {"refresh_token", oauth2Params.RefreshToken}});
}

// The tokens are stored before the callback runs, so it can call RefreshAccessToken, and it gets
// the live parameters by reference. An empty access token changes nothing.
void DBOAuth::Init(std::string accessToken, std::string refreshToken, const std::string& storedTokenTime,
                   const std::function<void(OAuth2Parameters&)>& refreshCallback) {
  if (accessToken.empty()) return;
  oauth2Params.AccessToken = std::move(accessToken);
  oauth2Params.RefreshToken = std::move(refreshToken);
  int64_t issued = 0;
  const auto [end, error] =
      std::from_chars(storedTokenTime.data(), storedTokenTime.data() + storedTokenTime.size(), issued);
  const int64_t now = Now();
  // A time that cannot be read, or one from the future, cannot vouch for the token.
  const bool known = error == std::errc{} && end == storedTokenTime.data() + storedTokenTime.size() &&
                     !storedTokenTime.empty() && issued <= now;
  oauth2Params.TokenTime = known ? issued : 0;
  // An unknown time counts as expired. A token issued at 1,000 is due for renewal from 1,000 +
  // ACCESS_TOKEN_TIMEOUT on; without a callback an old token is kept as it is.
  if (refreshCallback && (!known || now - issued >= ACCESS_TOKEN_TIMEOUT)) refreshCallback(oauth2Params);
}

// Posts the form plus the client's id and secret and takes the tokens from the JSON answer. This
// method changes oauth2Params only after every check has passed, so a failed request leaves the
// earlier tokens in place.
void DBOAuth::RequestTokens(const std::vector<std::pair<std::string, std::string>>& form) {
  const HttpsUrl url = ParseHttpsUrl(provider_.tokenEndpoint, "the token address");
  httplib::SSLClient client(url.host, url.port);
  client.enable_server_certificate_verification(true);
  if (!provider_.caFile.empty()) client.set_ca_cert_path(provider_.caFile.c_str());
  client.set_connection_timeout(10);
  client.set_read_timeout(30);
  httplib::Params params;
  for (const auto& [name, value] : form) params.emplace(name, value);
  params.emplace("client_id", CLIENT_ID);
  params.emplace("client_secret", CLIENT_SECRET);
  const httplib::Result result = client.Post(url.path.c_str(), params);
  if (!result) {
    std::string why = httplib::to_string(result.error());
    if (result.error() == httplib::Error::SSLServerVerification) {
      const long verified = client.get_openssl_verify_result();
      // A chain that verifies but still fails was issued for another host name or address.
      why = "its certificate does not verify (" +
            (verified == X509_V_OK ? "it is not issued for " + url.host
                                   : std::string(X509_verify_cert_error_string(verified))) +
            ")";
    }
    throw OAuthError("could not reach the token address " + url.host + ": " + why);
  }
  // A body that is no JSON, such as an HTML error page, does not throw here; text then yields an
  // empty string for every name.
  const auto answer = nlohmann::json::parse(result->body, nullptr, false);
  const auto text = [&answer](const char* name) {
    const auto it = answer.is_object() ? answer.find(name) : answer.end();
    return it != answer.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  if (result->status != 200 || text("access_token").empty()) {
    std::string why = Printable(text("error"));
    if (const std::string description = text("error_description"); !description.empty())
      why += ": " + Printable(description);
    throw OAuthError("the token address refused the request (HTTP " + std::to_string(result->status) + ")" +
                     (why.empty() ? std::string() : ": " + why));
  }
  oauth2Params.AccessToken = text("access_token");
  // Providers may leave the refresh token out of an answer; the one in hand then stays in use.
  if (const std::string refresh = text("refresh_token"); !refresh.empty())
    oauth2Params.RefreshToken = refresh;
  oauth2Params.TokenTime = Now();
}

}  // namespace Tamborel::Tools
