// A mail message as an imported mail file is read: its headers and its HTML body.
#include "FuzzTargets.h"
#include "Kit/Mail/VyrMail.h"

namespace fuzz {

void readMail(const QByteArray& data) {
    (void)VyrMail::messageBytes(data);
    const std::shared_ptr<VyrMail> mail = VyrMail::initWithData(data);
    if (!mail) return;
    const QString headers = mail->from() + mail->to() + mail->cc() + mail->date() + mail->subject();
    require(headers.isValidUtf16(), "mail headers are not valid text");
    if (const std::optional<QString>& html = mail->bodyHTML())
        require(html->isValidUtf16(), "a mail body is not valid text");
}

}  // namespace fuzz
