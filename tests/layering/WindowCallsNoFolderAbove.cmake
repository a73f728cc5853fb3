# Run as a test with -DSOURCES=<src folder> -DFOLDERS=<folders above the main window>: none of
# their files defines a member of the main window's classes. Such a definition would make the
# window call up into a folder that stands on it; the window reaches those folders through the
# interfaces they implement instead (docs/LAYOUT.md).
set(found "")
foreach(folder IN LISTS FOLDERS)
  file(GLOB_RECURSE files "${SOURCES}/${folder}/*.cpp")
  foreach(path IN LISTS files)
    file(STRINGS "${path}" lines REGEX "^[A-Za-z].*[ &*](MainWindowBase|TABLEBROWSER)::~?[A-Za-z_0-9]+\\(")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "^(return|if|for|while|else) ")
        string(APPEND found "\n${path}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "window members defined above the window:${found}")
endif()
