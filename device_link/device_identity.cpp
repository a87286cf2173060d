/*
 * Two identities are equal only when all eight compared fields match, so two collections of one
 * interface stay distinct.
 */
#include "device_link/device_identity.h"

bool DeviceIdentity::operator==(const DeviceIdentity& other) const
{
    return VendorId == other.VendorId && ProductId == other.ProductId &&
           InterfaceNumber == other.InterfaceNumber &&
           CollectionNumber == other.CollectionNumber && DeviceType == other.DeviceType &&
           SubType == other.SubType && UsagePage == other.UsagePage && Usage == other.Usage;
}
