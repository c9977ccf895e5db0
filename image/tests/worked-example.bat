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

echo Entering folder C:\Work\
echo Renaming PROJEC~1.TXT to Project notes.txt
attrib -H "PROJEC~1.TXT"
ren "PROJEC~1.TXT" "LFN00000"
ren "LFN00000" "Project notes.txt"
attrib +H "Project notes.txt"
echo Renaming README.TXT to Readme.txt
ren "README.TXT" "Readme.txt"
echo Renaming OLDREP~1 to Old reports
ren "OLDREP~1" "LFN00001"
ren "LFN00001" "Old reports"
echo Entering folder C:\Work\Old reports\
echo Renaming Old reports\SUMMAR~1.DOC to Summary 1998.doc
attrib -H -S "Old reports\SUMMAR~1.DOC"
ren "Old reports\SUMMAR~1.DOC" "LFN00002"
ren "Old reports\LFN00002" "Summary 1998.doc"
attrib +H +S "Old reports\Summary 1998.doc"
echo Leaving folder C:\Work\Old reports\
echo Skipping exclude folder C:\Work\TEMP\
echo Leaving folder C:\Work\TEMP\
echo Leaving folder C:\Work\
echo 4 long filename(s) restored
pause
:END
