# source: the sourced file's own argv and argc, the caller's given back, nesting,
# codes and results, the preprocessor and the script path.
echo [string match */tests/scripts/source_files.tcl [info script]]
echo "$argc $argv(0)"
cd $env(TEMP)
set bs [format %c 92]
writefile args.tcl {echo "argc=$argc argv(0)=$argv(0)"
for {set k 1} {< $k $argc} {incr k} {echo $argv($k)}
echo [catch {set argc 9} r -quiet][catch {set argv(1) 9} r -quiet]
return "args done"}

# The words after the file are argv(1)...; backslashes arrive doubled.
echo [source args.tcl x "y z" a${bs}b]
echo "$argc $argv(0) [info exists argv(1)]"
echo [string equal [info script] [getcwd]/args.tcl][string equal [info scriptpath] [getcwd]]

# Where the caller has no argc (a procedure), the file's argv and argc remain.
proc p {} {source args.tcl q; return "$argc $argv(1)"}
echo [p]

# Nested files each see their own arguments.
writefile outer.tcl {source inner.tcl i1
echo "outer after: $argc $argv(0) $argv(1)"}
writefile inner.tcl {echo "inner: $argc $argv(0) $argv(1)"}
source outer.tcl o1
echo "$argc $argv(0)"

# return at the top of a file ends it with code 0; an error passes on with its message.
writefile ret.tcl {return 42
echo never}
echo [catch {source ret.tcl} r]$r
writefile err.tcl {readfile nothere
echo never}
echo [catch {source err.tcl a b} r]
echo "$argc $argv(0) [info exists argv(1)]"
writefile empty.tcl {}
echo <[source empty.tcl]>
writefile comments.tcl [format %c 35]comment
echo <[source comments.tcl]>
echo [catch {source missing.tcl} r]
mkdir adir
echo [catch {source adir} r]

# The file is preprocessed even with the preprocessor option off, which stays off;
# the text before an exit directive runs, radix literals included; what the file
# itself sets stays. (The file's text is built so that this script's own pass
# leaves it alone.)
set lf [format %c 10]
set text [string map {Y x} {echo [+ 0Y10 1]}]$lf[format %c 35]exit${lf}never
writefile pp.tcl $text
option preprocessor off
source pp.tcl
echo [option preprocessor]
writefile on.tcl {option preprocessor on}
source on.tcl
echo [option preprocessor]
