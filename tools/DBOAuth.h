#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tamborel::Tools {

// What one authorisation carries: the client, the redirect address, the scope, the code and the tokens.
struct OAuth2Parameters {
  std::string ClientId;
  std::string ClientSecret;
  std::string RedirectUri;
  std::string Scope;
  std::string AccessCode;
  std::string AccessToken;
  std::string RefreshToken;
  int64_t TokenTime = 0;  // Unix seconds when the access token was issued
};

// The provider of the online spreadsheet service, a setting of the user (no provider is built in): its
// authorisation and token addresses (https only), the scope to ask for (the provider's read-only scope
// for spreadsheets is all that reading sheets needs), and optionally a file of trusted certificates in
// PEM form (empty: the system's). Kept in the tools' configuration folder like the secret.
struct OAuthProvider {
  std::string authorizationEndpoint;
  std::string tokenEndpoint;
  std::string scope;
  std::string caFile;

  static std::filesystem::path Path();
  // Empty values when there is no file; std::runtime_error for a damaged one.
  static OAuthProvider Load();
  void Save() const;
};

// Tokens kept between runs, and the time the access token was issued (Unix seconds, as text).
struct StoredTokens {
  std::string accessToken;
  std::string refreshToken;
  std::string tokenTime;
};

// A failed step of the authorisation: a refused request, an unreachable or unverified server, a
// redirect that never came. Its text holds no secret and no token.
class OAuthError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The OAuth 2.0 flow of an installed application. The browser is sent to the provider with a fresh
// `state` and a PKCE challenge (S256). The provider redirects to a listener on 127.0.0.1 only, on a port
// the system picks. That listener takes the one request whose state matches and then stops. The code is
// exchanged, and later refreshed, over TLS with the server's certificate verified.
class DBOAuth {
 public:
  static constexpr int64_t ACCESS_TOKEN_TIMEOUT = 3600;  // seconds an access token lives

  // The client of the tools' preferences and the provider of the settings.
  DBOAuth();
  DBOAuth(std::string clientId, std::string clientSecret, OAuthProvider provider);
  ~DBOAuth();
  DBOAuth(const DBOAuth&) = delete;
  DBOAuth& operator=(const DBOAuth&) = delete;

  const std::string CLIENT_ID;
  const std::string CLIENT_SECRET;
  const std::string SCOPE;
  // http://127.0.0.1:<port>/ once the listener runs; empty before.
  std::string REDIRECT_URI;
  OAuth2Parameters oauth2Params;

  std::string AccessToken() const { return oauth2Params.AccessToken; }
  std::string RefreshToken() const { return oauth2Params.RefreshToken; }
  static bool HasAuthenticated(std::string_view accessToken) { return !accessToken.empty(); }

  // Starts the redirect listener, makes a new state and code verifier, and gives the address to open
  // in a browser. Throws OAuthError when the client or the provider is not set.
  std::string GetAuthURL();
  // Waits for the redirect. Requests with another state are answered 400 and ignored. It gives the code,
  // or throws OAuthError when the provider reports an error or nothing came in time. The listener stops
  // either way.
  std::string AwaitAccessCode(std::chrono::milliseconds timeout);
  // Exchanges the code (with the code verifier) for an access token and a refresh token.
  void SetAccessCode(std::string code);
  // Takes stored tokens. The callback runs when a token is given and it is at least
  // ACCESS_TOKEN_TIMEOUT seconds old, or its time cannot be read. Nothing happens for an empty token.
  void Init(std::string accessToken, std::string refreshToken, const std::string& storedTokenTime,
            const std::function<void(OAuth2Parameters&)>& refreshCallback);
  // A new access token for the refresh token (a new refresh token too when the provider sends one).
  void RefreshAccessToken();

  // The tokens and their time, kept in the tools' configuration folder (mode 0600).
  static std::filesystem::path TokensPath();
  static void SaveTokens(const OAuth2Parameters& params);
  static std::optional<StoredTokens> LoadTokens();
  // Forgets the stored tokens.
  static void ClearAuth();

  static int64_t Now();

 private:
  struct Listener;

  // Posts the form to the token endpoint and takes the tokens of the answer.
  void RequestTokens(const std::vector<std::pair<std::string, std::string>>& form);

  OAuthProvider provider_;
  std::unique_ptr<Listener> listener_;
  std::string state_;
  std::string verifier_;
};

}  // namespace Tamborel::Tools
