// The ten digest roots: a digest of the row's file name (its GBK bytes) or of its content.
// They take no parameters, so a derived copy always yields its root's value; the value is kept
// for the pass so that a huge file is read once however many copies the template names.

#include "naming/expand/Digests.h"
#include "naming/expand/PassOrder.h"
#include "naming/rules/RenameEngine.h"

std::optional<Text> EvaluateNameDigest(ExpansionCall& call, const StoredDefinition&)
{
    if (!call.pass.text)
        call.pass.text = DigestHex(call.parts.fileName.view(), call.kind);
    return *call.pass.text;
}

std::optional<Text> EvaluateContentDigest(ExpansionCall& call, const StoredDefinition&)
{
    if (!call.pass.text)
        call.pass.text =
            call.parts.isFtp ? DigestHex({}, call.kind) : FileDigestHex(call.parts.fsPath, call.kind);
    return *call.pass.text;
}

Text RenameEngine::HashHex(std::string_view bytes, int kind)
{
    return DigestHex(bytes, kind);
}
