@echo off
rem First ensure we are running in a Windows 95 DOS box
if not ".%windir%." == ".." goto RENAME
echo ** Error **
echo You must run this batch file from within a Windows
echo DOS Shell, not just from a DOS 7 (or lower) prompt.
echo.
echo Aborting (no files processed)
goto END

:RENAME
echo Renaming files...

echo Entering folder C:\Fish ^& Chips 100%%\
echo Renaming 100%%SU~1.TXT to 100%% sure.txt
attrib  -S "100%%SU~1.TXT"
ren "100%%SU~1.TXT" "LFN00000"
ren "LFN00000" "100%% sure.txt"
attrib  +S "100%% sure.txt"
echo Skipping exclude folder C:\Fish ^& Chips 100%%\A^^B\
echo Leaving folder C:\Fish ^& Chips 100%%\A^^B\
echo Leaving folder C:\Fish ^& Chips 100%%\
echo 1,000 long filename(s) restored
pause
:END
