# A document as installed: the README and the pages of docs/ stand side by side in the
# documentation folder, so the README's links into docs/ and the pages' links back to the README
# lose their folder part.   cmake -DIN=README.md -DOUT=build/install-docs/README.md -P install_links.cmake
file(READ ${IN} text)
string(REPLACE "](docs/" "](" text "${text}")
string(REPLACE "](../README.md" "](README.md" text "${text}")
file(WRITE ${OUT} "${text}")
