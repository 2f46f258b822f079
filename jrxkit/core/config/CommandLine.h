#pragma once
// The command line sets values of the configuration tree:
//   --config-file FILE   reads FILE (configuration language) into the tree and
//                        makes it the file the tree is saved to; FILE comes
//                        from the global file system, or from the plain
//                        folders when that does not hold it
//   --option PATH=VALUE  sets one value
//   --options            every following argument is a PATH=VALUE
// Values are typed by how they are written: "quoted" text, a number with one
// "." (FLOAT), a prefix of TRUE or FALSE in any case (BOOL, empty = true), an
// integer (INT, read as C reads "%i", so 010 is 8), anything else as text.
#include <string>
#include <vector>

class ConfigFile;

// Cuts a command-line text into arguments at blanks outside double quotes
// (quotes stay part of the argument; two blanks give an empty argument).
// Index 0 is left empty where the program name would stand.
std::vector<std::string> SplitCommandLine(const char* text);

// Splits `text` and parses it with ParseCommandLine; returns its result.
int ParseCommandLineString(ConfigFile& tree, const char* text);

// Parses arguments 1..argc-1 (argument 0 is the program). Returns -1 when
// there is none, 1 when a --config-file was given, otherwise 0. Without a
// --config-file the tree's save-structures flag is cleared, so saving the root
// writes no child structures. A --config-file that cannot be read, or that
// holds another structure than the tree, leaves the tree's file name and
// save-on-destroy flag as they were, so no other file is ever overwritten
// with this tree.
int ParseCommandLine(ConfigFile& tree, int argc, const char* const* argv);

// Sets one PATH=VALUE into the tree (missing structures are created; new
// entries get the default storage mask). -1 when the text holds no "=".
int ParseOption(ConfigFile& tree, const char* text);
