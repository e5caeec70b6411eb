# console and screen when standard output is no terminal: the window subcommands
# answer as without a console window, the screen cannot be asked.
foreach sub {hide show setfocus maximize minimize center noborders borders MAXIMIZE} {
  echo "$sub [console $sub]"
}
echo "hidden [console hidden]"
echo "fullscreen [console fullscreen]"
echo "move [console move 10 20 300 200]"
echo "close [console close]"
echo "showcursor [console showcursor]"
echo "hidecursor [console hidecursor]"
echo "size [console width]x[console Height]"
echo "set_title [console set_title Orvel]"
echo "get_title [catch {console get_title} -quiet]"
echo "scroll [catch {console scroll 1 1 10 5 2}]"
catch {console attribute}
catch {console curx}
catch {console CURY}
catch {console move}
catch {console scroll 1 1 10}
catch {console set_title}
catch {console bogus}
echo "screen [screen width]x[screen HEIGHT]"
catch {screen depth}
catch {console}
