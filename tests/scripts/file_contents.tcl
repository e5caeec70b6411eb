# Whole-file commands: writefile, readfile and input_csv.
cd $env(TEMP)
set bs [format %c 92]

# writefile: a length cuts the data (at most its own length), -append adds,
# -unescape resolves escapes, -var writes a variable's value.
echo [writefile x.txt hello 3]
echo [readfile x.txt]
echo [writefile x.txt lo -append]
echo [readfile x.txt]
writefile x.txt abc 0
echo [readfile x.txt]
writefile x.txt abc 10
echo [readfile x.txt]
writefile x.txt a${bs}tb -unescape
echo [readfile x.txt] -hex
writefile x.txt a${bs}tb
echo [readfile x.txt]
set v "from a variable"
echo [writefile x.txt v -var]
echo [readfile x.txt]
echo [catch {writefile x.txt nosuch -var} r]
array set arr {a 1}
echo [catch {writefile x.txt arr -var} r]
echo [writefile nodir/x.txt data]

# readfile: lines into an array, the whole file, or its first bytes.
set h [open l.txt w]
puts $h "one\r"
puts $h ""
puts $h three
close $h
echo [readfile l.txt -array a]
echo $a(0)|$a(1)|$a(2)
echo [readfile l.txt -ARRAY b -NoBlank]
echo $b(0)|$b(1)
echo [readfile l.txt -array c -max 2]
echo [info exists c(2)]
echo [readfile l.txt v]
echo v -var -hex
echo [readfile l.txt v -max 4]
echo v -var -hex
echo [readfile l.txt] -hex
close [open e.txt w]
set v x
echo [readfile e.txt v]<$v>
echo <[readfile e.txt]>
echo [readfile e.txt -array none]

# Long lines stay whole.
writefile long.txt [string repeat x 5000]
echo [readfile long.txt -array d]
echo [string length $d(0)]
set h [open long.txt]
echo [gets $h line]
close $h

# input_csv: quoted fields keep their commas, empty fields go, trailing spaces go.
writefile c.csv {a,"b, c",d
1,,2 ,"x y"
}
echo [input_csv c.csv]
echo [input_csv c.csv v]
echo $v
echo [input_csv c.csv -max 2]
echo <[input_csv c.csv -array rows]>
echo $rows(0)
echo $rows(1)
writefile r.csv {k1,k2
,,
z
}
input_csv r.csv -array idx -r
echo $idx(z)
input_csv r.csv -array rows2
echo [info exists rows2(1)]$rows2(2)
echo <[input_csv missing.csv]>
echo [catch {input_csv missing.csv -array q} r]
