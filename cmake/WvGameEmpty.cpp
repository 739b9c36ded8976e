// Keeps wv_game a real archive while a build has no game sources of its own yet.
namespace wv_game_detail {
int LibraryAnchor() { return 0; }
}  // namespace wv_game_detail
