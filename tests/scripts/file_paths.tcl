# Path texts (file extension, name, dirname, isroot, pathcount, pathstrip, split,
# resolve, normalize; addslash) and the facts the file command reports.
cd $env(TEMP)
set bs [format %c 92]
# A path written with / and turned into one written with backslashes.
proc w {p} {global bs; return [string map [list / $bs] $p]}

echo [file extension [w c:/x/y.tar.gz]]
echo <[file extension .]><[file extension [w c:/x.y/z]]>
echo [file extension dir${bs}*]
echo <[file name [w c:/x/]]><[file name ..]>
echo "[file name [w c:/x/y.txt]] [file name a/b]"
echo [file isroot [w c:/]][file isroot $bs][file isroot /][file isroot [w c:/x]][file isroot abc]
echo [file pathcount a/b/c][file pathcount [w /a//b/]]
echo [file pathstrip a/b/c/d 2]
echo [file pathstrip a/b/c/d 2 -unix]
echo [file pathstrip [w a/b/c/d/] 1 -unix]
echo <[file pathstrip a/b 5]>
echo [file pathstrip a/b/c]
echo [file split [w "c:/a b/name.tar.gz"]]
echo [file split x.txt]
echo "[file dirname /a/b/c.txt] [file dirname c.txt] [file dirname /x]"
echo [string equal [file resolve sub] [getcwd]/sub][string equal [file resolve sub/] [getcwd]/sub]
echo [string equal [file resolve sub -addslash] [getcwd]/sub/][string equal [file resolve sub n.txt] [getcwd]/sub/n.txt]
echo "[string equal [file resolve {}] [getcwd]] [file resolve /] [file resolve / -addslash]"
echo "[file normalize /a/./b/../c] [file normal_path //a//b/] [file normalize /a${bs}b]"

# addslash: a separator ends the path; / becomes an escaped backslash.
echo [addslash c:/a/b]
echo "[addslash c:/a/] [addslash [w c:/a/]] [addslash c:] <[addslash {}]>"
set p /x/y
echo [addslash p -var]
echo $p
echo [addslash fresh -var]<$fresh>

# What file reports of files.
writefile f.txt hello
echo [file size f.txt]
echo [file exists f.txt][file isfile f.txt][file isdirectory .][file readable f${bs}.txt][file writeable f.txt][file readable nope]
echo "[file type f.txt] [file type .] <[file type nope]>"
writefile run.exe x
echo [file executable f.txt][file executable run.exe]<[file executable nope]>
echo "[file md5 f.txt] [file md5 nope]"
echo [file attributes f.txt]
echo <[file attributes nope]>
echo "[file stat f.txt st][info exists st(mtime)] $st(size) <$st(drive)>"
echo [catch {file stat f.txt st} r]
echo [file stat nope st2]
echo <[file volumes]>
echo [string match */orvel [file exepath]]
echo "[file runtype [file exepath]] [file runtype [file exepath] -v]"
echo [catch {file runtype f.txt} r]
echo [catch {file crc f.txt} r]
echo [catch {file bogus x} r]
set h [file open f.txt]
echo [file gets $h][file eof $h][file rewind $h][file tell $h][file seek $h 1][file gets $h][file close $h]
