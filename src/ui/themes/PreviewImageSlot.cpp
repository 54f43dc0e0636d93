/*
 * Runs a small state machine around one image. setSource chooses waiting or none, start moves on
 * to loading for a file or directly to loaded or failed for a generator, and finishLoading ends a
 * read.
 */
#include "ui/themes/PreviewImageSlot.h"

#include "ui/themes/ThemePreviewImageLoader.h"

namespace sorvella {

PreviewImageSlot::PreviewImageSlot(QObject *parent)
    : QObject(parent)
{
}

void PreviewImageSlot::setSource(Source source)
{
    const bool sameKey = m_state != State::none && source.key == m_source.key;
    const bool hasWork = source.file || source.generate;
    m_source = std::move(source);
    // The same key keeps its image and state, so a failed key stays failed.
    if (sameKey && hasWork)
        return;
    // Makes a read still running for the previous source stale: started at 1, it finds 2 in
    // finishLoading and is dropped.
    ++m_generation;
    const bool hadImage = !m_image.isNull();
    const State before = m_state;
    m_image = QImage();
    m_state = hasWork ? State::waiting : State::none;
    // Going from waiting to waiting without an image changes nothing visible, so no signal is
    // sent.
    if (hadImage || before != m_state)
        Q_EMIT changed();
}

void PreviewImageSlot::start()
{
    if (m_state != State::waiting)
        return;
    if (m_source.file) {
        m_state = State::loading;
        const quint64 generation = m_generation;
        ThemePreviewImageLoader::loadInBackground(*m_source.file, this, [this, generation](std::optional<QImage> image) {
            finishLoading(generation, std::move(image));
        });
        Q_EMIT changed();
        return;
    }
    m_image = m_source.generate();
    m_state = m_image.isNull() ? State::failed : State::loaded;
    Q_EMIT changed();
}

void PreviewImageSlot::finishLoading(quint64 generation, std::optional<QImage> image)
{
    if (generation != m_generation)
        return;
    if (image) {
        m_image = std::move(*image);
        m_state = State::loaded;
    } else {
        m_state = State::failed;
    }
    Q_EMIT changed();
}

} // namespace sorvella
