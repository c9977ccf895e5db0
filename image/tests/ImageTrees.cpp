#include "image/tests/ImageTrees.h"

#include "engine/tests/BatchText.h"

void buildWorkTree(FatImage& image) {
  image.makeFolder("/Work");
  image.addFiles("/Work", {"LFNRENEW.BAT", "Project notes.txt", "Readme.txt"});
  image.makeFolder("/Work/Old reports");
  image.makeFolder("/Work/TEMP");
  image.addFiles("/Work/Old reports", {"Summary 1998.doc"});
  image.addFiles("/Work/TEMP", {"Scratch file.tmp"});
  image.setAttributes("/Work/Project notes.txt", {"+h"});
  image.setAttributes("/Work/Old reports/Summary 1998.doc", {"+h", "+s"});
}

std::string workedExampleBatch(bool debug) {
  std::vector<std::string> body;
  const auto echo = [&](const std::string& line) {
    if (debug) body.push_back(line);
  };
  body.push_back("echo Entering folder C:\\Work\\");
  echo("echo Renaming PROJEC~1.TXT to Project notes.txt");
  body.insert(body.end(), {"attrib -H \"PROJEC~1.TXT\"", "ren \"PROJEC~1.TXT\" \"LFN00000\"",
                           "ren \"LFN00000\" \"Project notes.txt\"", "attrib +H \"Project notes.txt\""});
  echo("echo Renaming README.TXT to Readme.txt");
  body.push_back("ren \"README.TXT\" \"Readme.txt\"");
  echo("echo Renaming OLDREP~1 to Old reports");
  body.insert(body.end(), {"ren \"OLDREP~1\" \"LFN00001\"", "ren \"LFN00001\" \"Old reports\"",
                           "echo Entering folder C:\\Work\\Old reports\\"});
  echo("echo Renaming Old reports\\SUMMAR~1.DOC to Summary 1998.doc");
  body.insert(body.end(), {"attrib -H -S \"Old reports\\SUMMAR~1.DOC\"",
                           "ren \"Old reports\\SUMMAR~1.DOC\" \"LFN00002\"",
                           "ren \"Old reports\\LFN00002\" \"Summary 1998.doc\"",
                           "attrib +H +S \"Old reports\\Summary 1998.doc\"",
                           "echo Leaving folder C:\\Work\\Old reports\\",
                           "echo Skipping exclude folder C:\\Work\\TEMP\\",
                           "echo Leaving folder C:\\Work\\TEMP\\", "echo Leaving folder C:\\Work\\"});
  return batchFile(body, "4");
}
