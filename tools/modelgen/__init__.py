"""The model generators of the content pipeline: voxel shapes, text grids and the procedural models."""
