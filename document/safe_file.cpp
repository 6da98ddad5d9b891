#include "document/safe_file.h"

#include <QFile>
#include <QIODevice>

namespace deckslab::document {
namespace {

// What a Qt writer (QPdfWriter, a text) writes, handed to the sink; a write
// after the file failed fails too.
class SinkDevice final : public QIODevice {
 public:
  explicit SinkDevice(const files::FileSink& sink) : sink_(sink) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    return sink_({data, static_cast<std::size_t>(size)}) ? size : -1;
  }

 private:
  const files::FileSink& sink_;
};

}  // namespace

void writeFileSafely(const QString& path, const std::function<void(QIODevice& file)>& write) {
  files::writeFileAtomically(QFile::encodeName(path).toStdString(),
                              [&write](const files::FileSink& sink) { writeToSink(sink, write); });
}

void writeToSink(const files::FileSink& sink, const std::function<void(QIODevice& file)>& write) {
  SinkDevice device(sink);
  write(device);
}

}  // namespace deckslab::document
