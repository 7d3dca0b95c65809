# The teacher's sheet for the build folder and the installation: docs/lessons.md links its
# pictures where the build writes them (../build/docs/lessons/); beside them the link is
# lessons/.   cmake -DIN=docs/lessons.md -DOUT=build/docs/lessons.md -P sheet.cmake
file(READ ${IN} text)
string(REPLACE "](../build/docs/lessons/" "](lessons/" text "${text}")
file(WRITE ${OUT} "${text}")
