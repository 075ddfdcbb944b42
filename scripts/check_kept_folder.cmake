# Fails when a source file reaches files by their names around the platform
# layer: every file call on the program's folder (exists, read, write,
# remove, a picture) goes through src/platform/record_file.* and the readers
# over it, which take the folder the running copy locked by its descriptor;
# a call by name would reach whatever folder bears the name by now (another
# copy's, or nothing, and write defaults into a fresh one) once the folder
# is moved. Each allowed line names a file, the rule it still breaks and why
# that is no call on the program's folder; the list only shrinks.
set(rules
    "std::filesystem call by name|std::filesystem::(exists|remove_all|remove|file_size|status|symlink_status|equivalent|create_directories|create_directory|copy_file|copy_symlink|copy|rename|last_write_time|is_[a-z_]+|weakly_canonical|canonical|resize_file|permissions|read_symlink|hard_link_count|space|(recursive_)?directory_iterator)[^a-z_]"
    "C or C++ stream by name|(^|[^A-Za-z_])(fopen|freopen|[io]?fstream)([^A-Za-z_]|$)"
    "system call by name|(^|[^A-Za-z_.>])::(open|openat|creat|stat|lstat|fstatat|statx|access|faccessat|opendir|unlink|unlinkat|mkdir|mkdirat|rmdir|rename|renameat|remove|truncate|chmod|chown|readlink|symlink|link|mkstemps?)[ \t]*\\("
    "Qt file by name|(^|[^A-Za-z_])(QFile|QFileInfo|QDir|QDirIterator|QImageReader|QImageWriter|QSaveFile|QTemporaryFile|QLockFile)([^A-Za-z_]|$)"
    "Qt picture by name|(QIcon|QPixmap|QImage|QMovie)[ \t]+[A-Za-z_]+[ \t]*[({][ \t]*[A-Za-z_]+[ \t]*[)}]|(QIcon|QPixmap|QImage|QMovie)[ \t]*\\([ \t]*(QString|QStringLiteral|\"|[A-Za-z_]+[ \t]*\\))|[.>](load|save)[ \t]*\\([ \t]*(QString|QStringLiteral|\")")
set(allowed
    # The layer itself.
    "platform/record_file.cpp: system call by name"
    # The user's settings file, in the user's configuration folder.
    "platform/settings_store.cpp: std::filesystem call by name"
    "platform/settings_store.cpp: system call by name"
    # The lock opens the folder by its name before there is a kept folder:
    # its descriptor is the one the layer keeps.
    "shell/folder_lock.cpp: C or C++ stream by name"
    "shell/folder_lock.cpp: system call by name"
    # The print file, in the system's folder of temporary files.
    "combine/result_list.cpp: system call by name"
    "core/temporary_files.cpp: std::filesystem call by name"
    # Programs looked for on the search path, and a file handed to another
    # program by its name (to be opened there).
    "shell/qt/desktop_tools.cpp: Qt file by name"
    "platform/qt/desktop.cpp: Qt file by name"
    # The current folder's name, as a file dialog's first folder.
    "shell/qt/tf_gxsjq.cpp: Qt file by name")
include(${CMAKE_CURRENT_LIST_DIR}/source_rules.cmake)
check_sources_by_rules("File calls by name around the kept folder" "every file call goes through the kept folder")
