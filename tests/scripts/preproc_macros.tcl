# Macros, conditionals, comments and escapes, all handled before the script runs.
#echo preprocessing starts
#define WIDTH 7
#define LABEL "{two words}"
#define EMPTY
#define FIVE 5 # a value ends at its comment
#define TEN FIVE
set max 3
set isTrue yes
puts WIDTH
puts "WIDTH"
puts [+ WIDTH FIVE]
puts LABEL
puts EMPTY
puts $max$isTrue
set flags "True False"
set sum [+ True True]
set word isTrue
puts "$sum $flags $word"
puts TEN
#undef WIDTH -nocomplain
puts WIDTH
#ifdef WIDTH
puts "width defined"
#else
puts "width not defined"
#endif
#ifndef LABEL
puts "no label"
#endif
#if [> FIVE 4]
puts "five is above four"
#endif
#if {== FIVE 4}
puts "five is four"
#endif
#exec set seen 1
#if $seen
puts "private interpreter kept its variable"
#endif
puts __LINE__
puts a # a trailing comment
puts "# not a comment"
puts /* a block
comment */ b
puts __LINE__
puts "tab:\tend"
puts "\x41\102"
set long "a\
b"
puts $long
#echo WIDTH is gone, FIVE stays
