#pragma once

namespace Tamborel::Tools {

// A place for layout helpers of the tool windows; wv-tools works on the command line and has none yet.
// (The folder picker type, FolderField, lives with the table manager that stores two of them.)
class EditorGUILayoutWrapper {};

}  // namespace Tamborel::Tools
