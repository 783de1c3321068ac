#pragma once

#include <string>
#include <string_view>

#include "ftn/address/address.h"
#include "platform/base/status.h"

namespace ftn {

// How urgently the mailer is to send what waits for a node: the first
// letter of the flow file's extension.
enum class Flavour { kNormal, kCrash, kHold };

// "NNNNnnnn": the node's net and node as four lower-case hex digits each.
// The zone is the outbound folder's, the point is not part of the name.
std::string FlowBaseName(const Address& node);

// The netmail packet waiting for the node: .out, .cut or .hut.
std::string NetmailFlowName(const Address& node, Flavour flavour);
// The list of files to send: .flo, .clo or .hlo.
std::string ReferenceFlowName(const Address& node, Flavour flavour);
// The busy flag that guards every flow file of the node.
std::string BusyFlagName(const Address& node);

// What the mailer does with a listed file once it is sent.
enum class AfterSending { kKeep, kTruncate, kDelete };

// One line of a reference flow file, without its line end: the full path,
// after "#" (truncate) or "^" (delete). A path that is not absolute, or
// holds a line break, is an error: the mailer would look for it elsewhere
// or read two lines.
base::Result<std::string> FlowLine(std::string_view path, AfterSending after);

}  // namespace ftn
