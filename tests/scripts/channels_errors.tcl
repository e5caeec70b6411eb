# Channel failures: opens that fail, handles that name no open channel, streams
# gets does not read, and counts read refuses.
cd $env(TEMP)
mkdir adir
echo [catch {open missing.txt} r]
echo [catch {open missing.txt r 2} r]
echo [catch {open adir w} r]
echo [catch {open missing.txt z} r]

# close: zero, a word and an unknown number are all invalid handles.
echo [catch {close 0} r]
echo [catch {close abc} r]
echo [catch {close 12345} r]
set h [open f.txt w]
echo [close $h]
echo [catch {close $h} r]
echo [catch {puts $h x} r -quiet]
echo [catch {puts 12345 x} r]
echo [catch {puts 0 x} r]

# gets: an unknown number, a word other than stdin.
echo [catch {gets 12345} r]
echo [catch {gets foo} r]
echo [catch {gets stdout} r]

# Handle 0 and counts out of range fail without a message; eof of 0 is 1.
set h [open f.txt]
echo [catch {read 0}][catch {tell 0}][catch {rewind 0}][catch {file seek 0 1}]
echo [catch {read $h 0}][catch {read $h -5}][catch {read $h 2147483648}][catch {read $h}]
echo [eof 0]
close $h
echo [catch {readfile nofile} r]

# Standard input at its end (the test runs with no input).
echo [gets stdin line]<$line>
echo <[gets]>
echo [eof stdin][eof STDIN]
