/*
 * Factories for the two states that carry data, each built on the private case constructor: saved
 * keeps the written result, failed the message.
 */
#include "FlattenJob.h"

namespace pagrex {

FlattenJobState FlattenJobState::saved(PDFProcessingResult result)
{
    FlattenJobState state(Case::saved);
    state.m_result = std::move(result);
    return state;
}

FlattenJobState FlattenJobState::failed(QString message)
{
    FlattenJobState state(Case::failed);
    state.m_message = std::move(message);
    return state;
}

} // namespace pagrex
