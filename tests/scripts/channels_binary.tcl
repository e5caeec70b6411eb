# Bytes 0 and 255 pass unchanged through readfile, writefile -var, gets and channels.
copyfile channels_binary.dat $env(TEMP)
cd $env(TEMP)
echo [filesize channels_binary.dat]
echo [readfile channels_binary.dat data]
echo data -var -hex
echo [writefile copy.dat data -var]
echo [filesize copy.dat]
echo [readfile copy.dat back]
echo back -var -hex
echo [readfile copy.dat part -max 3]
echo part -var -hex

# gets keeps the bytes of each line; the last line has no line end.
set h [open copy.dat]
echo [gets $h line]
echo line -var -hex
echo [gets $h line]
echo line -var -hex
echo [gets $h line]
echo line -var -hex
echo [eof $h]
close $h

# A byte 255 written to a binary channel reads back as it was.
set h [open out.dat wb]
puts -nonewline $h "\xffA\xfe"
close $h
echo [readfile out.dat] -hex
