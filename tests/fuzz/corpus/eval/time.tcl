catch {puts "[date 45306 -format Y-m-d] [dateserial 2024 1 15] [day_of_week 45306] [is_leapyear 2024]"}
catch {puts "[is_date 2024-02-30] [date_to_ctime 45306] [ctime_to_double 0] [double_to_ctime 45306.5]"}
catch {puts "[iso_to_double 2024-01-15T12:00:00] [time 12:30:00] [time 45306.25]"}
catch {puts [catch {clock format 0 -format "%Y-%m-%d %H:%M:%S"}] [clock scan "2024-01-15"]}
catch {clock seconds}
catch {now}
catch {ticks}
catch {timer}
catch {is_dst}
catch {time {set x 1} 10 -quiet}
