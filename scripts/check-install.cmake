# Installs the build into a scratch prefix and checks what a desktop needs is
# there: cmake -DBUILD_DIR=<build> -DPREFIX=<scratch> -P check-install.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected
  bin/sorvella
  libexec/sorvella/sorvella
  libexec/sorvella/resources/DefaultLibraryIcons/manifest.json
  libexec/sorvella/resources/BundledThemes
  share/applications/sorvella.desktop
  share/icons/hicolor/512x512/apps/sorvella.png
  share/icons/hicolor/48x48/apps/sorvella.png)
foreach(entry IN LISTS expected)
  if(NOT EXISTS "${PREFIX}/${entry}")
    message(FATAL_ERROR "missing after install: ${entry}")
  endif()
endforeach()

# The program finds its resources next to where it really lies, so bin holds a link to it.
if(NOT IS_SYMLINK "${PREFIX}/bin/sorvella")
  message(FATAL_ERROR "bin/sorvella is not a link to the program")
endif()
file(REAL_PATH "${PREFIX}/bin/sorvella" program)
file(REAL_PATH "${PREFIX}/libexec/sorvella/sorvella" installed)
if(NOT program STREQUAL installed)
  message(FATAL_ERROR "bin/sorvella leads to ${program}, not to ${installed}")
endif()

file(READ "${PREFIX}/share/applications/sorvella.desktop" entry)
foreach(line "Exec=sorvella" "Icon=sorvella" "Type=Application")
  string(FIND "${entry}" "${line}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the desktop entry lacks ${line}")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
