// The link of a configuration record: zlib's raw deflate, base64url, the page's address.
#include "app/config_link.h"

#include <zlib.h>

#include <cstdio>
#include <vector>

#include "io/config_record.h"
#include "platform/services.h"

namespace app {

// Turns a configuration record into a link that carries it in the fragment. PrintConfigLink reads
// the record from a file and hands it to ConfigLink, which compresses it with RawDeflate, adds the
// settings words to the query and appends the bytes as Base64Url text. A failure travels upwards
// as false or as an empty link, so nothing is printed unless the link is complete.
std::string Base64Url(const std::vector<std::uint8_t>& bytes) {
  static constexpr char Alphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  // The length rounded up from 4/3 of the bytes: 1 byte gives 2 characters, 2 give 3, 3 give 4.
  out.reserve((bytes.size() * 4 + 2) / 3);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    out += Alphabet[(v >> 18) & 63];
    out += Alphabet[(v >> 12) & 63];
    out += Alphabet[(v >> 6) & 63];
    out += Alphabet[v & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    std::uint32_t v = static_cast<std::uint32_t>(bytes[i]) << 16;
    if (rest == 2) v |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
    out += Alphabet[(v >> 18) & 63];
    out += Alphabet[(v >> 12) & 63];
    if (rest == 2) out += Alphabet[(v >> 6) & 63];
  }
  return out;
}

bool RawDeflate(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out) {
  z_stream z{};
  // The negative window size is what makes zlib leave out its header and checksum.
  if (deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  // With room for the worst case, the single deflate call with Z_FINISH can reach the end of the
  // stream; the buffer is cut to the bytes really written afterwards.
  out.resize(deflateBound(&z, static_cast<uLong>(size)));
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = static_cast<uInt>(size);
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return result == Z_STREAM_END;
}

std::string ConfigLink(std::string_view baseUrl, const std::uint8_t* record, std::size_t size,
                       const TLinkSettings& settings) {
  std::vector<std::uint8_t> packed;
  if (!RawDeflate(record, size, packed)) return {};
  std::string link(baseUrl.substr(0, baseUrl.find('#')));
  std::vector<std::string> words;
  if (!settings.Language.empty()) words.push_back("lang=" + settings.Language);
  if (!settings.Menus.empty()) words.push_back("menus=" + settings.Menus);
  if (!settings.Adapter.empty()) words.push_back("adapter=" + settings.Adapter);
  if (settings.Inverted) words.push_back("/i");
  for (const std::string& w : words) {
    // The first word opens the query unless the address has one; an address ending in '?' needs no
    // joint. "page" with German and inversion becomes "page?lang=de&/i".
    const char joint = link.find('?') == std::string::npos ? '?' : (link.back() == '?' ? '\0' : '&');
    if (joint != '\0') link += joint;
    link += w;
  }
  return link + "#cfg=" + Base64Url(packed);
}

bool PrintConfigLink(const std::string& name, std::string_view baseUrl, const TLinkSettings& settings) {
  // As the program opens a lesson: a FIFO or device is refused at once, never waited for.
  int result = 0;
  platform::File* in = platform::FileOpenRead(name, result);
  if (in == nullptr) return false;
  std::vector<std::uint8_t> record(io::ConfigFileSize);
  std::size_t n = 0;
  // One byte at a time: a short read reports only that it failed, not how much it delivered.
  while (n < record.size() && platform::FileRead(in, &record[n], 1) == 0) ++n;
  platform::FileClose(in);
  // A file shorter than a full record still gives a link, made from the n bytes that arrived.
  record.resize(n);
  const std::string link = ConfigLink(baseUrl, record.data(), record.size(), settings);
  if (link.empty()) return false;
  // printf may only fill the buffer; the flush brings out a write error that would otherwise go
  // unreported.
  return std::printf("%s\n", link.c_str()) > 0 && std::fflush(stdout) == 0;
}

}  // namespace app
