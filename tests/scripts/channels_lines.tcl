# Channels: open modes, lines read by gets, end of file, positions and text mode.
cd $env(TEMP)

# w creates, a appends; the last line has no line end.
set h [open lines.txt w]
echo [> $h 0]
puts $h first
puts $h abcdefg
echo [close $h]
set h [open lines.txt a]
puts -nonewline $h "third\r\nlast"
close $h
echo [filesize lines.txt]

# The default mode reads; eof is 0 until a read meets the end.
set h [open lines.txt]
echo [eof $h]
echo [gets $h]
echo [gets $h - -length 3]
echo [gets $h line -length 3]
echo $line
echo [gets $h line -length 3]
echo $line
echo [gets $h line]
echo $line
echo [tell $h]
echo [gets $h line]
echo $line
echo [eof $h]
echo [gets $h line]
echo <$line>
echo [rewind $h]
echo [eof $h]
echo [file seek $h 6]
echo [gets $h]
echo [file seek $h -4 2]
echo [gets $h]
echo [file seek $h 5 9]
echo [file tell $h]
echo [string length [read $h]]
echo [tell $h]
file seek $h 16
echo [string length [read $h 9]]
echo [file close $h]

# An empty file: eof is 0 after open, 1 once gets met the end.
set h [open empty.txt w]
close $h
set h [open empty.txt r]
echo [eof $h]
echo <[gets $h]>
echo [eof $h]
close $h

# ab+ appends and can read from the start; w empties the file.
set h [open m.txt w]
puts $h one
close $h
set h [open m.txt ab+]
puts $h two
echo [rewind $h]
echo [gets $h]
close $h
echo [readfile m.txt -array m]
echo $m(0)+$m(1)
close [open m.txt w]
echo [filesize m.txt]

# Text mode: a line feed is written as CR LF, and read back as a line feed.
set h [open t.txt wt]
puts $h a
puts -nonewline $h b
close $h
echo [readfile t.txt] -hex
set h [open t.txt rt]
echo [read $h] -hex
close $h
set h [open t.txt]
echo [read $h] -hex
close $h

# Two open channels have different handles; puts and flush reach stdout by name.
set h1 [open lines.txt]
set h2 [open lines.txt]
echo [!= $h1 $h2]
close $h1
close $h2
puts stdout "to stdout"
echo [flush stdout][flush][flush stderr]
