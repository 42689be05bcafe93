# Run by `cmake --install` (desktop/CMakeLists.txt): writes the desktop entry, whose Exec names the
# program by its full installed path. A menu starts programs with the session's PATH, which may
# lack the prefix's bin/ (~/.local/bin until the next login), and the prefix is known only now:
# `cmake --install --prefix` may name another than the build was configured with.
#
# In: zb_entry_template (the entry with @ZB_PROGRAM_ARGUMENT@ in Exec), zb_entry_name, zb_program
# (the program's name), zb_bin_dir and zb_entry_dir (CMAKE_INSTALL_BINDIR and the entries' folder,
# each relative to the prefix or absolute).

# dir relative to the prefix (itself relative to the folder cmake runs in) or absolute.
function(zb_installed_dir out dir)
  if(NOT IS_ABSOLUTE "${dir}")
    set(dir "${CMAKE_INSTALL_PREFIX}/${dir}")
  endif()
  cmake_path(ABSOLUTE_PATH dir)
  set(${out} "${dir}" PARENT_SCOPE)
endfunction()

# The path as one argument of a desktop entry's Exec: quoted unless it is made of plain characters
# only, with the escapes of a quoted argument, then those of a string value, and "%" doubled as
# field codes require.
function(zb_exec_argument out path)
  string(ASCII 1 first_control)
  string(ASCII 31 last_control)
  string(ASCII 127 delete)
  if(path MATCHES "[${first_control}-${last_control}${delete}]")
    message(FATAL_ERROR "A desktop entry cannot name a program whose path holds a control character: ${path}")
  endif()
  set(argument "${path}")
  if(NOT argument MATCHES "^[A-Za-z0-9_./+,:@=-]+$")
    string(REPLACE "\\" "\\\\" argument "${argument}")
    string(REPLACE "\"" "\\\"" argument "${argument}")
    string(REPLACE "`" "\\`" argument "${argument}")
    string(REPLACE "$" "\\$" argument "${argument}")
    set(argument "\"${argument}\"")
    string(REPLACE "\\" "\\\\" argument "${argument}")
  endif()
  if(path MATCHES "%")
    # GLib looks for the program under Exec's first word before it turns "%%" back into "%".
    message(WARNING "Menus built on GLib cannot start a program whose path holds \"%\": ${path}")
  endif()
  string(REPLACE "%" "%%" argument "${argument}")
  set(${out} "${argument}" PARENT_SCOPE)
endfunction()

zb_installed_dir(bin_dir "${zb_bin_dir}")
zb_installed_dir(entry_dir "${zb_entry_dir}")
zb_exec_argument(ZB_PROGRAM_ARGUMENT "${bin_dir}/${zb_program}")
# DESTDIR stages the files elsewhere; the entry still names where they will be.
set(entry "$ENV{DESTDIR}${entry_dir}/${zb_entry_name}")
message(STATUS "Installing: ${entry}")
file(READ "${zb_entry_template}" template)
file(CONFIGURE OUTPUT "${entry}" CONTENT "${template}" @ONLY)
# Readable by every user, as the files installed beside it, whatever the installer's umask.
file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
# The manifest names every file where it will be, without DESTDIR, as cmake's own install rules do:
# a packager's uninstall reads it so.
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry_dir}/${zb_entry_name}")
