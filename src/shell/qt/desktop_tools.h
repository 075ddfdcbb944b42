#pragma once
// The desktop programs the 工具 menu starts and the web addresses the notice
// opens. Programs are found in PATH and started directly, never through a
// shell; addresses go to the desktop's URL handler.

#include <functional>
#include <string>
#include <vector>

namespace tesmira {

inline const std::vector<std::string> calculator_programs = {"gnome-calculator", "kcalc", "galculator",
                                                              "mate-calc", "xcalc"};
inline const std::vector<std::string> text_editor_programs = {"gedit", "gnome-text-editor", "kate", "mousepad",
                                                               "pluma", "xed", "leafpad", "kwrite"};

// The full path of the first program of the list found in `path_variable`
// (a PATH-style list), or empty.
std::string find_program(const std::vector<std::string>& names, const std::string& path_variable);

// Starts the program with no arguments, detached; false when it could not.
bool start_program(const std::string& full_path);
// The same with an argument list, handed to the program as it stands.
bool start_program_with(const std::string& full_path, const std::vector<std::string>& arguments);

// Opens a text file in the first editor of text_editor_programs found in
// `path_variable`, the file as its one argument; in the desktop's default
// program when there is none. False when nothing could be started.
bool open_in_text_editor(const std::string& file, const std::string& path_variable);

// Hands an http or https address to the desktop; anything else is refused.
bool open_web_address(const std::string& url);

// The default opener of the program: open_web_address. Tests replace it.
using url_opener = std::function<bool(const std::string&)>;

// Opens every openable link of a "$"-terminated list; returns the links opened.
std::vector<std::string> open_download_links(const std::string& links, const url_opener& open);

}  // namespace tesmira
