# printf: the formatted text goes to standard output as it is; the result is its length.
set n [printf "%d items\n" 3]
echo $n
set n [printf ""]
echo <$n>
set n [printf "%s%s\r\n" ab cd]
echo $n
printf "\r\n %-21s  %4i \r\n" JANUARY 2024
printf " Sun Mon Tue Wed Thu Fri Sat \r\n"
printf "    "
printf "  %2i" 7
printf "%s%s\r\n" " " ""
printf "<font color=\"red\">  %2i</font>\n" 14
set n [printf "x=%d\n"]
echo $n
set n [printf "%5%"]
echo <$n>
catch {printf} code
echo $code
