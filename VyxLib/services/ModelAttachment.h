#pragma once
// Stand-in of a slot's model attachment record (unit animation: the unit
// model and its attachments) until the unit models are built: it carries
// nothing. A slot keeps one per visible position, the smaller of its count
// and kModelAttachmentLimit.
struct ModelAttachment {};

constexpr int kModelAttachmentLimit = 4;
