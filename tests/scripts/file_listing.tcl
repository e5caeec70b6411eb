# Listings (glob, ls), temporary files and the drive queries.
cd $env(TEMP)
writefile a.txt A
writefile {b c.txt} BB
writefile x.bak X
writefile F2.TXT F
mkdir sub
writefile sub/in.txt I

# glob: the pattern's directory part prefixes the names; -type admits kinds.
echo [glob *.txt]
echo [glob -type d *]
echo [glob -type f *.bak]
echo [glob -types df s*]
echo [glob -nocase *.txt]
echo <[glob *.TxT]>
echo [glob ?.txt]
echo [glob sub/?n.txt]
echo [glob -directory sub *.txt]
echo <[glob -directory nodir *]>
echo <[glob nodir/x*]>

# ls: names sorted, one per line ended by CR LF, or a list, or an array.
echo [ls -list]
echo [ls -ad] -hex
echo [ls -af -list]
echo [ls -af -lc -list]
echo [ls *.txt -list]
echo [ls * -r -list]
echo [ls sub -list]
echo [string map [list [getcwd] @] [ls sub -path -list]]
echo [ls *.txt -list lv]
echo $lv
echo [ls -af -array arr]
echo $arr(0)/$arr(3)
echo [catch {ls -array arr} r]
echo [string match {{??/??/???? ??:??:?? 1 a.txt}} [ls a.txt -la -list]]
echo [string match "??/??/???? ??:??:??               1 a.txt*" [ls a.txt -la]]

# mktemp: a new empty file named prefix and 8 characters, in TEMP or the given directory.
set t [mktemp abc]
echo [string equal [file dirname $t] $env(TEMP)][string length [file name $t]][is_file $t][filesize $t]
echo [string match abc* [file name $t]]
set t2 [mktemp]
echo [string match tmp* [file name $t2]][!= $t $t2]
set t3 [mktemp pre sub]
echo [string equal [file dirname $t3] [getcwd]/sub]
echo [catch {mktemp x nodir} r]

# Drives: a path names the file system here; drive letters name none.
echo [> [diskfree .] 0][diskfree c]
echo [disktype c:]
echo [diskstat c -name][diskstat c]
echo [catch {diskstat 1} r]
echo [catch {link_to_path a.txt} r]
