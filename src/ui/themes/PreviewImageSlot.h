#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace sorvella {

// The image a resource row or preview tile obtains for itself, once per key:
// read from a file on a worker thread, or drawn on the spot. A new key drops
// the image of the old one, so a row never goes on showing another theme's
// icon; the same key keeps it, so a refresh neither reloads nor flickers.
class PreviewImageSlot : public QObject
{
    Q_OBJECT

public:
    enum class State {
        none,    // nothing to show: no file and no generator
        waiting, // has a source, not started yet
        loading, // the file is being read
        loaded,
        failed,  // the file could not be read; no retry for this key
    };

    struct Source
    {
        QString key;
        std::optional<QString> file;
        std::function<QImage()> generate; // used when there is no file
    };

    explicit PreviewImageSlot(QObject *parent = nullptr);

    void setSource(Source source);
    // Obtains the image unless it is there, on its way, or failed for this key.
    void start();

    State state() const { return m_state; }
    QImage image() const { return m_image; }
    QString key() const { return m_source.key; }
    bool isPending() const { return m_state == State::waiting || m_state == State::loading; }

Q_SIGNALS:
    void changed();

private:
    void finishLoading(quint64 generation, std::optional<QImage> image);

    Source m_source;
    State m_state = State::none;
    QImage m_image;
    // Reads are never cancelled: a result for an earlier key is recognised and dropped.
    quint64 m_generation = 0;
};

} // namespace sorvella
