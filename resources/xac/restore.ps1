# Gives the Xbox Adaptive Controller (USB VID_045E&PID_0B0A) back to the
# system's own game-controller driver after Velmor took it over with WinUSB
# (xac\wdi-simple.exe). Velmor starts it elevated.
#
# It removes only what the takeover installed: the driver packages in the
# driver store that name the device "Xbox Adaptive Controller (Velmor)" for
# this vendor and product id, and the controller's device entries that use
# one of them. Windows then looks for the controller again and gives it the
# driver that is left, its standard one. Run again, or with nothing taken
# over, it changes nothing.

$ErrorActionPreference = 'Continue'
$deviceName = 'Xbox Adaptive Controller (Velmor)'
$hardwareId = 'VID_045E&PID_0B0A'
# The controller itself, and its interfaces should Windows list them apart.
$instancePattern = '^USB\\VID_045E&PID_0B0A(&MI_[0-9A-F]{2})?\\'

# The takeover's packages, known by what their INF files say: pnputil's
# listing names its fields in the system's language.
$packages = @()
$infFolder = Join-Path $env:SystemRoot 'INF'
foreach ($inf in @(Get-ChildItem -LiteralPath $infFolder -Filter 'oem*.inf' -File -ErrorAction SilentlyContinue)) {
    $text = Get-Content -LiteralPath $inf.FullName -Raw -ErrorAction SilentlyContinue
    if ($text -and $text.Contains($deviceName) -and $text.ToUpperInvariant().Contains($hardwareId)) {
        $packages += $inf.Name
    }
}
if ($packages.Count -eq 0) {
    exit 0
}

# The controller's entries, plugged in or remembered, that one of them
# drives. Any other driver the controller has is left alone.
foreach ($device in @(Get-PnpDevice -ErrorAction SilentlyContinue)) {
    if ($device.InstanceId -notmatch $instancePattern) {
        continue
    }
    $property = Get-PnpDeviceProperty -InstanceId $device.InstanceId -KeyName 'DEVPKEY_Device_DriverInfPath' -ErrorAction SilentlyContinue
    if ($property -and $property.Data -and ($packages -contains $property.Data)) {
        & pnputil.exe /remove-device $device.InstanceId | Out-Null
    }
}

# Out of the driver store, and off any device still using them.
foreach ($package in $packages) {
    & pnputil.exe /delete-driver $package /uninstall /force | Out-Null
}

# The controller is found again, with the standard driver.
& pnputil.exe /scan-devices | Out-Null
exit 0
