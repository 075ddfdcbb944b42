// A reader that looks by the name and so misses the folder once it is moved.
#include <filesystem>
bool styles_there(const std::string& path) { return std::filesystem::exists(path); }
