#pragma once
// The settings store of every settings file: an XML-like form (root element,
// one <key>value</key> line per entry) and a plain form (key="value" lines).

#include <string>
#include <string_view>

namespace ctimer {

class class_init {
 public:
  enum class Form { Xml, Plain };
  explicit class_init(Form form);

  bool Load(const std::string& path);
  // The same reading rules applied to bytes already in memory.
  bool LoadFromText(std::string_view text);
  bool Save(const std::string& path) const;
  std::string ToText() const;

  void WriteString(std::string_view key, std::string_view value);
  void WriteInt(std::string_view key, int value);
  void WriteBool(std::string_view key, bool value);

  std::string ReadString(std::string_view key, std::string_view fallback);
  int ReadInt(std::string_view key, int fallback);
  bool ReadBool(std::string_view key, bool fallback);
  std::string ReadNext(std::string_view key);
  void Clear();

  Form GetForm() const { return m_form; }
  const std::string& Root() const { return m_root; }
  const std::string& Body() const { return m_body; }

 private:
  // Finds a value from position from; sets the cursor after its closing text.
  bool Find(std::string_view key, std::size_t from, std::string& value);
  void SetRoot(std::string root);

  Form m_form;
  std::string m_root = "InitFile";
  std::string m_header;
  std::string m_footer;
  std::string m_body;
  int m_depth = 0;
  std::size_t m_cursor = 0;
};

}  // namespace ctimer
