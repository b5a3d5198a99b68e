#pragma once

#include "core/api_error.h"

#include <QList>
#include <QString>

namespace lumora::auth {

// Field checks of the sign-in, registration, reset and onboarding forms: the
// message to show under the field, or empty when the value passes.
QString validateEmail(const QString& email);
QString validatePassword(const QString& password);
QString validatePersonName(const QString& name);
QString validateOrganizationName(const QString& name);

bool isRateLimited(const ApiError& error);
QString loginErrorText(const ApiError& error);
QString registerErrorText(const ApiError& error);
QString resetErrorText(const ApiError& error);
QString networkErrorText();
// Shown above the auth forms when the build has no service address.
QString notConnectedCaption();
QString resetSentText();
QString createOrganizationFailedText();

struct TimeZoneChoice
{
    QString label;
    QString zone;
};
QList<TimeZoneChoice> organizationTimeZones();
QString defaultOrganizationTimeZone();

} // namespace lumora::auth
