# File system commands: type tests, sizes, moving, copying, renaming, deleting and
# directories.
cd $env(TEMP)
set here [getcwd]
writefile a.txt A
writefile {b c.txt} BB
writefile x.bak X
writefile y.bak Y
echo [mkdir sub][md sub]
echo [is_file a.txt][is_file sub][is_file nope][is_dir sub][is_dir sub/][is_dir a.txt][is_dir nul][is_dir NUL]
echo [exists sub/][exists a.txt][exists nope][exists *.bak][exists *.zip]
echo [exists sub[format %c 92]][is_dir sub[format %c 92]]
echo [filesize {b c.txt}]
echo [catch {filesize nope} r]

# unlink refuses * and *.*, deletes only files, counts them.
echo [catch {unlink *} r]
echo [catch {unlink *.*} r]
echo [unlink *.bak]
echo [unlink *.bak]
echo [unlink sub -verbose]
echo [unlink sub]
echo [file delete a.txt][is_file a.txt]
writefile a.txt A

# movefile: into a directory, never over a file without -overwrite.
echo [movefile a.txt sub]
echo [glob -directory sub *]
writefile a.txt A2
catch {movefile a.txt sub} r -quiet
echo [string map [list $here @] $r]
echo [movefile a.txt sub -overwrite][readfile sub/a.txt][is_file a.txt]
echo [catch {movefile nothere sub} r]
writefile t1 one
writefile t2 two
echo [catch {movefile t1 t2} r -quiet][readfile t1][readfile t2]
echo [movefile t1 t2 -overwrite][readfile t2][is_file t1]
echo [movefile t2 t3][readfile t3]

# copyfile: a pattern copies every matching file; -y allows replacing.
echo [copyfile sub/a.txt .]
echo [copyfile sub/a.txt .]
echo [copyfile sub/a.txt . -Y]
echo [copyfile *.txt sub]
echo [glob -directory sub *]
echo [catch {copyfile *.txt single.txt} r]
echo [copyfile a.txt copy.txt][readfile copy.txt]
echo [copyfile nothing.txt x]
echo [copyfile a.txt a.txt -y][readfile a.txt]

# ren never replaces an existing file.
echo [ren copy.txt r.txt][is_file r.txt]
writefile new.txt N
echo [ren new.txt r.txt][readfile r.txt][readfile new.txt]
echo [file rename nope.txt z.txt]

# Directories and the current directory.
echo [mkdirs d1/d2/d3][is_dir d1/d2/d3][mkdirs d1/d2/d3]
echo [rmdir d1][rmdir d1/d2/d3][is_dir d1/d2/d3]
echo [mkdir x/y][file mkdir x][is_dir x]
echo [cd sub/][file name [getcwd]]
echo [cd..][string equal [getcwd] $here]
echo [chdir nodir][string equal [getcwd] $here]
mkdir {a$b}
cd {a$b}
echo [file name [getcwd]]
echo [string map [list $here @] [pwd]]
echo [string equal [getcwd -unix] [getcwd]]
cd ..
echo [string equal [normal_path sub/../x/.] $here/x]
