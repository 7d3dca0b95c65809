// A lesson as a link to the page: the configuration record, compressed (raw deflate, level 9)
// and written in base64url without padding into the address's fragment, "#cfg=...", so no
// server sees it; the page's settings words go into the query. The page (web/share.js) makes
// the same link, byte for byte, from the same record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct TLinkSettings {
  std::string Language;   // lang=de|en|fr, when not empty
  std::string Menus;      // menus=de|en|fr
  std::string Adapter;    // adapter=vga|ega|herc
  bool Inverted = false;  // the command-line word /i
};

// base64url (RFC 4648, section 5) without the padding '='.
std::string Base64Url(const std::vector<std::uint8_t>& bytes);

// Raw deflate (no zlib header) at level 9, window 2^15, memory level 8, default strategy.
bool RawDeflate(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out);

// The page's address `baseUrl` (its own fragment dropped) with the settings words added to its
// query and the record in the fragment. Empty when compressing failed.
std::string ConfigLink(std::string_view baseUrl, const std::uint8_t* record, std::size_t size,
                       const TLinkSettings& settings);

// Writes the link of the configuration file `name` (its first 2810 bytes, as the program reads
// them) to standard output, one line. False when the file cannot be read or compressed.
bool PrintConfigLink(const std::string& name, std::string_view baseUrl, const TLinkSettings& settings);

}  // namespace app
