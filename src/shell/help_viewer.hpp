// The help viewer: the paged text viewer, the script colouring printer and the
// reader of the help file behind `help` and `find`.
#pragma once

#include <string>
#include <vector>

struct Interp;

// The name of the help file.
inline constexpr const char kHelpFileName[] = "orvel.man";

// Where the help file is: the current directory, then the directory of the
// running program, then the installed data directory. The plain name when it is
// in none of them (opening it then fails).
std::string find_help_file();

// The names the colouring printer shows as command words: every command of the
// interpreter in table order, then the functions of the expression language.
std::vector<std::string> help_command_names(Interp* i);

// Shows lines a screenful at a time (PgUp, PgDn, Home, End, Esc) when paging;
// line 0 as a title bar in title_attr when title is set; script lines in colours
// when a name list is given (entries beginning with "#" are procedure names).
// Returns 27 when closed with Esc, 0 when there was nothing to show, else
// (unpaged) the last key read or 0.
int show_text_pages(const char* const* lines, int count, int title_attr, bool marker, bool paging, bool title,
                    const std::vector<std::string>* names);

// Script text in the viewer: procedure names of the text join the command names.
int show_script_listing(Interp* i, const char* const* lines, int count, bool marker, bool paging);

// Prints one line of script text in colours and a line end. With reset set it only
// clears the state carried from line to line (an open string or block comment).
int print_coloured_line(bool reset, const std::vector<std::string>* names, const char* line, bool marker,
                        int word_colour, int background, int string_colour);

// Shows the topic `key` (mode 0) or lists the topics whose text holds `key`
// (mode 1). Topic mode: 1 found (also when left with Esc), 0 not found; search
// mode: the number of topics listed; -1 when the file cannot be opened; 0 for an
// empty file name or key.
int read_help_file(Interp* i, const char* file, const char* key, int mode, bool see_also, int code_colour);
